// The translation text component: texts of the chosen language by key.
#pragma once

#include "I_Plug.h"

struct I_MultiLang : I_Plug {
    // A self-check; nothing in the application calls it.
    virtual bool __stdcall SelfTest() = 0;
    // Reads the language file at path.
    virtual bool __stdcall Load(const wchar_t* path) = 0;
    // The text for key, never null (empty for an unknown key); valid until the
    // next call on this instance.
    virtual const wchar_t* __stdcall GetText(const wchar_t* key) = 0;

protected:
    ~I_MultiLang() = default;
};
