// The host's forwarder: the event sink the converter is given. It turns each
// event into a record for the courier, which carries it to the client window.
#pragma once

#include "conversion-proxy/protocol/EventRecord.h"
#include "interfaces/I_TransmuteEvent.h"

class HostSession;

class TransmuteEvent final : public I_TransmuteEvent {
public:
    explicit TransmuteEvent(HostSession& session) : session_(session) {}
    TransmuteEvent(const TransmuteEvent&) = delete;
    TransmuteEvent& operator=(const TransmuteEvent&) = delete;

    // Each posted event answers whether it was accepted for delivery.
    bool __stdcall OnGettingInfo(int32_t taskIndex) override;
    bool __stdcall OnSetPosFailed(int32_t taskIndex) override;
    bool __stdcall OnInitialization(int32_t taskIndex) override;
    bool __stdcall OnFileStart(int32_t taskIndex, const wchar_t* text, int32_t value1, int32_t value2,
                               int32_t value3, int32_t value4) override;
    bool __stdcall OnFailed(int32_t taskIndex, int32_t value) override;
    bool __stdcall OnNotify(int32_t taskIndex, int32_t value) override;
    // Answers the client window's result: true when it was nonzero.
    bool __stdcall OnFileInfo(int32_t taskIndex, int32_t durationLow, int32_t durationHigh) override;

private:
    bool Post(transmute::EventRecord event);

    HostSession& session_;
};
