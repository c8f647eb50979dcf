// The settings document component: named settings kept in an XML file. A new
// instance works on the system settings file until it loads another.
#pragma once

#include <cstdint>

#include "I_Plug.h"

// The operations the application never calls hold their table places as
// UnusedSlotN, N counted from 0 at InitInstance.
struct I_SaveOptionXml : I_Plug {
    // A self-check; nothing in the application calls it.
    virtual bool __stdcall SelfTest() = 0;
    // Works on the settings file at path from now on, starting at its root node.
    virtual bool __stdcall Load(const wchar_t* path) = 0;
    // Writes the document to the file it works on, at once.
    virtual bool __stdcall Save() = 0;
    // The text of key; valid until the next call on this instance.
    virtual const wchar_t* __stdcall GetString(const wchar_t* key) = 0;
    // Reads key as a signed 32-bit number (also from decimal text); leaves *value alone when absent.
    virtual bool __stdcall GetInt(const wchar_t* key, int32_t* value) = 0;
    // Not used by the application; keeps the table in line.
    virtual bool __stdcall UnusedSlot8() = 0;
    // Creates or replaces key with a signed 32-bit number.
    virtual bool __stdcall SetInt(const wchar_t* key, int32_t value) = 0;
    // Not used by the application; keeps the table in line.
    virtual bool __stdcall UnusedSlot10() = 0;
    // Creates or replaces key with text.
    virtual bool __stdcall SetString(const wchar_t* key, const wchar_t* text) = 0;
    // Not used by the application; keeps the table in line.
    virtual bool __stdcall UnusedSlot12() = 0;
    virtual bool __stdcall UnusedSlot13() = 0;
    // enter true: later keys are read and written in the child node name; false: back to the parent.
    virtual bool __stdcall SelectNode(bool enter, const wchar_t* name) = 0;

protected:
    ~I_SaveOptionXml() = default;
};
