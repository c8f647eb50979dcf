// The DVD-Video authoring component: menu pages, the authoring project file and
// the run of the authoring tool over the converted MP2 files.
#pragma once

#include <cstdint>

#include "I_Plug.h"

struct I_Vobsmith : I_Plug {
    // A fixed demonstration run; nothing in the application calls it.
    virtual bool __stdcall SelfTest() = 0;
    // Sets the output folder, the folder of the converted files, the television
    // standard (isPAL crosses as 32 bits of which the low byte counts) and the
    // menu background picture; prepares the work folder. Returns 1.
    virtual int32_t __stdcall SetProject(const wchar_t* outputFolder, const wchar_t* sourceFolder,
                                         bool isPAL, const wchar_t* backgroundBmp) = 0;
    // Appends one track: its playing time in 100 ns units and its menu title (both copied).
    virtual bool __stdcall AddTrack(int64_t duration, const wchar_t* title) = 0;
    // Draws the menu pages, writes the project file and starts the authoring tool.
    virtual bool __stdcall StartMux() = 0;
    // Stores the progress (0 to 10000); true once the authoring tool has ended.
    virtual bool __stdcall PollProgress(int32_t* progress) = 0;
    // 1 once the project has been set.
    virtual int64_t __stdcall GetStatus() = 0;

protected:
    ~I_Vobsmith() = default;
};
