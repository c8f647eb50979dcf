// An audio converter: takes conversion tasks and turns each source into MP2,
// reporting through an event sink. The conversion component implements it in
// the host process; the conversion proxy implements it in the caller's process.
#pragma once

#include <cstdint>

#include "I_Plug.h"
#include "I_TransmuteEvent.h"
#include "ItemInfo.h"
#include "TransmuteProtocol.h"

struct I_Transmute : I_Plug {
    // A self-check without effect.
    virtual bool __stdcall SelfTest() = 0;
    // The object that receives this converter's events from now on (not owned).
    virtual bool __stdcall SetEventSink(I_TransmuteEvent* sink) = 0;
    // Conversion options for the tasks that follow; the record travels by value.
    virtual bool __stdcall SetOptions(TransmuteOptions options) = 0;
    // Appends one task; the callee copies the record before it returns.
    virtual bool __stdcall AddTask(const ItemInfo* task) = 0;
    // Starts converting the tasks added; false means not started yet, ask again.
    virtual bool __stdcall Start() = 0;
    // Stops the conversion; false means not stopped yet, ask again.
    virtual bool __stdcall Stop() = 0;
    // Writes the current task's progress in 1/10000 and two further values of
    // the converter's own; true once the tasks are finished.
    virtual bool __stdcall GetProgress(int32_t* progress, int32_t* second, int32_t* third) = 0;
    // Suspends the running conversion.
    virtual bool __stdcall Pause() = 0;
    // Continues a suspended conversion.
    virtual bool __stdcall Resume() = 0;
    // Two switches of the converter's own.
    virtual bool __stdcall SetFlags(bool first, bool second) = 0;

protected:
    ~I_Transmute() = default;
};
