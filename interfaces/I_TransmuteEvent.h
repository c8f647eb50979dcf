// The events of a conversion, as a converter raises them and as the conversion
// proxy delivers them to its caller. A plain interface, not a component: it
// has no reference count, and whoever hands it out keeps it alive.
#pragma once

#include <cstdint>

struct I_TransmuteEvent {
    // The source of the task is being examined. The bool results of the
    // notifications say whether the event was passed on; only OnFileInfo's answer has a meaning.
    virtual bool __stdcall OnGettingInfo(int32_t taskIndex) = 0;
    // The task's source could not be positioned.
    virtual bool __stdcall OnSetPosFailed(int32_t taskIndex) = 0;
    // The task is being prepared.
    virtual bool __stdcall OnInitialization(int32_t taskIndex) = 0;
    // The conversion of the task begins; text and values are the converter's own.
    virtual bool __stdcall OnFileStart(int32_t taskIndex, const wchar_t* text, int32_t value1, int32_t value2,
                                       int32_t value3, int32_t value4) = 0;
    // The task has failed.
    virtual bool __stdcall OnFailed(int32_t taskIndex, int32_t value) = 0;
    // A notification of the converter's own.
    virtual bool __stdcall OnNotify(int32_t taskIndex, int32_t value) = 0;
    // The source's duration in 100 ns units, as its low and high 32-bit halves;
    // the answer goes back to the converter.
    virtual bool __stdcall OnFileInfo(int32_t taskIndex, int32_t durationLow, int32_t durationHigh) = 0;

protected:
    ~I_TransmuteEvent() = default;
};
