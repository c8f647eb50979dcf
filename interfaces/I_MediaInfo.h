// The media-information component: duration and tags of an audio file.
#pragma once

#include <cstdint>

#include "I_Plug.h"
#include "MediaInfoRecord.h"

struct I_MediaInfo : I_Plug {
    // A self-check; nothing in the application calls it.
    virtual bool __stdcall SelfTest() = 0;
    // Fills the caller's zeroed record for the audio file at path; mode is 1.
    // Returns 0 when the file could be read, anything else when not.
    virtual int32_t __stdcall GetInfo(const wchar_t* path, MediaInfoRecord* record, int32_t mode) = 0;

protected:
    ~I_MediaInfo() = default;
};
