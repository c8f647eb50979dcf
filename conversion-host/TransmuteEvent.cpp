#include "conversion-host/TransmuteEvent.h"

#include "conversion-host/HostSession.h"
#include "conversion-proxy/protocol/SentMessageWait.h"
#include "interfaces/TransmuteProtocol.h"

#include <utility>

using namespace TransmuteProtocol;
using transmute::MakeEvent;

namespace {

// How long a converter thread waits for the client's answer to OnFileInfo:
// the courier's own bounds (the block, the send) plus a margin.
constexpr uint32_t kFileInfoWaitMs = 70000;

}  // namespace

bool TransmuteEvent::Post(transmute::EventRecord event) {
    transmute::EventCourier* courier = session_.Courier();
    return courier != nullptr && courier->Post(std::move(event));
}

bool __stdcall TransmuteEvent::OnGettingInfo(int32_t taskIndex) { return Post(MakeEvent(kGettingInfo, taskIndex)); }
bool __stdcall TransmuteEvent::OnSetPosFailed(int32_t taskIndex) { return Post(MakeEvent(kSetPosFailed, taskIndex)); }
bool __stdcall TransmuteEvent::OnInitialization(int32_t taskIndex) {
    return Post(MakeEvent(kInitialization, taskIndex));
}
bool __stdcall TransmuteEvent::OnFailed(int32_t taskIndex, int32_t value) {
    return Post(MakeEvent(kFailed, taskIndex, value));
}
bool __stdcall TransmuteEvent::OnNotify(int32_t taskIndex, int32_t value) {
    return Post(MakeEvent(kNotify, taskIndex, value));
}

bool __stdcall TransmuteEvent::OnFileStart(int32_t taskIndex, const wchar_t* text, int32_t value1, int32_t value2,
                                           int32_t value3, int32_t value4) {
    // The record holds at most 259 characters; nothing beyond them is read.
    std::u16string kept;
    for (size_t i = 0; text != nullptr && i + 1 < kFileStartTextChars && text[i] != 0; ++i)
        kept.push_back(static_cast<char16_t>(text[i]));
    return Post(MakeEvent(kFileStart, taskIndex, value1, value2, value3, value4, std::move(kept)));
}

bool __stdcall TransmuteEvent::OnFileInfo(int32_t taskIndex, int32_t durationLow, int32_t durationHigh) {
    transmute::EventCourier* courier = session_.Courier();
    if (courier == nullptr) return false;
    const bool onMainThread = session_.OnMainThread();
    // Raised from inside AddTask while the task still lies in the block: the
    // proxy waits for that request's answer and cannot take this event now.
    if (onMainThread && session_.RequestDataOpen()) return false;
    // On the main thread a request may be waiting to be served before the
    // block is free; letting sent messages in serves it.
    return courier->Send(MakeEvent(kFileInfo, taskIndex, durationLow, durationHigh),
                         onMainThread ? transmute::HandleSentMessages : std::function<void()>(), kFileInfoWaitMs);
}
