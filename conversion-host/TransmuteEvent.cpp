#include "conversion-host/TransmuteEvent.h"

#include "conversion-host/HostSession.h"
#include "conversion-proxy/protocol/SentMessageWait.h"
#include "interfaces/TransmuteProtocol.h"

using namespace TransmuteProtocol;
using transmute::EventRecord;

namespace {

// How long a converter thread waits for the client's answer to OnFileInfo:
// the courier's own bounds (the block, the send) plus a margin.
constexpr uint32_t kFileInfoWaitMs = 70000;

}  // namespace

bool TransmuteEvent::Post(uint32_t message, int32_t taskIndex, int32_t value) {
    transmute::EventCourier* courier = session_.Courier();
    if (courier == nullptr) return false;
    EventRecord event;
    event.message = message;
    event.task = taskIndex;
    event.values[0] = value;
    return courier->Post(std::move(event));
}

bool __stdcall TransmuteEvent::OnGettingInfo(int32_t taskIndex) { return Post(kGettingInfo, taskIndex); }
bool __stdcall TransmuteEvent::OnSetPosFailed(int32_t taskIndex) { return Post(kSetPosFailed, taskIndex); }
bool __stdcall TransmuteEvent::OnInitialization(int32_t taskIndex) { return Post(kInitialization, taskIndex); }
bool __stdcall TransmuteEvent::OnFailed(int32_t taskIndex, int32_t value) { return Post(kFailed, taskIndex, value); }
bool __stdcall TransmuteEvent::OnNotify(int32_t taskIndex, int32_t value) { return Post(kNotify, taskIndex, value); }

bool __stdcall TransmuteEvent::OnFileStart(int32_t taskIndex, const wchar_t* text, int32_t value1, int32_t value2,
                                           int32_t value3, int32_t value4) {
    transmute::EventCourier* courier = session_.Courier();
    if (courier == nullptr) return false;
    EventRecord event;
    event.message = kFileStart;
    event.task = taskIndex;
    event.values[0] = value1;
    event.values[1] = value2;
    event.values[2] = value3;
    event.values[3] = value4;
    // The record holds at most 259 characters; nothing beyond them is read.
    for (size_t i = 0; text != nullptr && i + 1 < kFileStartTextChars && text[i] != 0; ++i)
        event.text.push_back(static_cast<char16_t>(text[i]));
    return courier->Post(std::move(event));
}

bool __stdcall TransmuteEvent::OnFileInfo(int32_t taskIndex, int32_t durationLow, int32_t durationHigh) {
    transmute::EventCourier* courier = session_.Courier();
    if (courier == nullptr) return false;
    const bool onMainThread = session_.OnMainThread();
    // Raised from inside AddTask while the task still lies in the block: the
    // proxy waits for that request's answer and cannot take this event now.
    if (onMainThread && session_.RequestDataOpen()) return false;
    EventRecord event;
    event.message = kFileInfo;
    event.task = taskIndex;
    event.values[0] = durationLow;
    event.values[1] = durationHigh;
    // On the main thread a request may be waiting to be served before the
    // block is free; letting sent messages in serves it.
    return courier->Send(std::move(event), onMainThread ? transmute::HandleSentMessages : std::function<void()>(),
                         kFileInfoWaitMs);
}
