// The conversion proxy: an I_Transmute whose work happens in a host process of
// its own, reached through window messages. The caller's window hands it every
// message from the first protocol number up and connects it to the host.
#pragma once

#include <cstdint>

#include "I_Transmute.h"
#include "WindowHandles.h"

struct I_TransmuteCmd : I_Transmute {
    // Turns a host message into a call on the event sink; the byte is the
    // window message's result (1 for messages that are not events).
    virtual uint8_t __stdcall HandleMessage(uint32_t message, uint32_t wParam, int32_t lParam) = 0;
    // Starts the hand-shake with the host once; true as soon as the host's window is known.
    virtual bool __stdcall Connect(HWND__* clientWindow) = 0;

protected:
    ~I_TransmuteCmd() = default;
};
