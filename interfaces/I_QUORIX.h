// The user-interface component that the start program runs.
#pragma once

#include "I_Plug.h"
#include "WindowHandles.h"

struct I_QUORIX : I_Plug {
    // Runs the whole application with the given application icon; returns
    // (always true) once the main window has closed and everything is cleaned up.
    virtual bool __stdcall Run(HICON__* icon) = 0;

protected:
    ~I_QUORIX() = default;
};
