// AutoShutDown: asks for the computer to shut down after a finished job.
//
// ShutDown starts PlugDll\ShutdownCountdown.exe of the module folder as a
// separate process and returns at once; the program gives the user a minute
// to cancel before it shuts the computer down. The component never waits
// for it and keeps no handle of it.
#pragma once

#include "interfaces/I_AutoShutDown.h"

#include <windows.h>

namespace autoshutdown {

class AutoShutDown final : public I_AutoShutDown {
public:
    AutoShutDown() = default;
    AutoShutDown(const AutoShutDown&) = delete;
    AutoShutDown& operator=(const AutoShutDown&) = delete;

    bool __stdcall InitInstance() override { return true; }
    int32_t __stdcall AddRef() override;
    void __stdcall Release() override;

    // True when the countdown program started.
    bool __stdcall ShutDown() override;

private:
    ~AutoShutDown() = default;

    LONG refs_ = 1;
};

}  // namespace autoshutdown
