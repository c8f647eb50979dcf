// The shutdown component: turns the computer off after a finished job.
#pragma once

#include "I_Plug.h"

struct I_AutoShutDown : I_Plug {
    // Asks for the computer to shut down and returns to the caller; the
    // result is not used.
    virtual bool __stdcall ShutDown() = 0;

protected:
    ~I_AutoShutDown() = default;
};
