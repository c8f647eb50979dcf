// Explores interleavings of the shared block's three users, one step at a
// time in the order the input picks: the client (the proxy on the window's
// thread: handling posted and sent events, making requests), the host's main
// thread (serving requests) and the host's courier (delivering events, one
// block's worth of data at a time). Every piece of data must reach its reader
// as written, posted events in the order raised, and once the input is spent
// every started exchange must be able to finish (no deadlock).
#include "conversion-proxy/protocol/ClientBlock.h"
#include "conversion-proxy/protocol/EventRecord.h"
#include "conversion-proxy/protocol/HostBlock.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <vector>

using namespace transmute;
using namespace TransmuteProtocol;

namespace {

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "protocol fault: %s\n", what);
    std::abort();
}

struct World {
    alignas(8) uint8_t bytes[kSharedDataSize] = {};
    ClientBlock client{bytes};
    HostBlock host{bytes};

    // Events raised and not yet taken by the courier, and what the client must see.
    std::deque<EventRecord> raised;
    std::deque<EventRecord> expectedPosted;  // data-carrying posted events, in raise order
    int32_t serial = 1;

    // The courier.
    enum class Courier { kIdle, kWritten, kPostedOut, kSentOut } courier = Courier::kIdle;
    EventRecord current;
    HostBlock::Claim claim = HostBlock::Claim::kWait;
    bool sentAnswered = false;

    // The client's queue of posted messages and its one incoming sent message.
    std::deque<uint32_t> posted;
    bool sentPending = false;

    // A request: the client writes a pattern, the host checks it and writes an answer.
    enum class Request { kNone, kSent, kTaken, kAnswered, kEnding } request = Request::kNone;
    int32_t requestSerial = 0;
};

void FillPattern(uint8_t* bytes, int32_t serial, size_t size) {
    for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>(serial * 31 + i * 7);
}

bool PatternHolds(const uint8_t* bytes, int32_t serial, size_t size) {
    for (size_t i = 0; i < size; ++i)
        if (bytes[i] != static_cast<uint8_t>(serial * 31 + i * 7)) return false;
    return true;
}

void Raise(World& w, uint8_t kind) {
    EventRecord event;
    event.message = kFirstEvent + kind % 7;
    event.task = w.serial;
    for (int i = 0; i < 4; ++i) event.values[i] = w.serial * 4 + i;
    if (event.message == kFileStart) event.text = std::u16string(static_cast<size_t>(w.serial % 300), u'a' + w.serial % 26);
    ++w.serial;
    if (IsPostedDataEvent(event.message)) w.expectedPosted.push_back(event);
    w.raised.push_back(event);
}

// One step of the courier; false when it could not move.
bool CourierStep(World& w) {
    switch (w.courier) {
    case World::Courier::kIdle: {
        if (w.raised.empty()) return false;
        const EventRecord& next = w.raised.front();
        if (!CarriesData(next.message)) {
            w.posted.push_back(next.message);
            w.raised.pop_front();
            return true;
        }
        w.claim = w.host.TryClaim(next.message);
        if (w.claim == HostBlock::Claim::kWait) return false;
        if (w.claim == HostBlock::Claim::kClosed) Fail("closed without a close");
        w.current = next;
        w.raised.pop_front();
        WriteEventData(w.bytes, w.current);
        w.courier = World::Courier::kWritten;
        return true;
    }
    case World::Courier::kWritten:
        if (w.current.message == kFileInfo) {
            w.sentPending = true;
            w.sentAnswered = false;
            w.courier = World::Courier::kSentOut;
        } else {
            w.posted.push_back(w.current.message);
            w.courier = World::Courier::kPostedOut;
        }
        return true;
    case World::Courier::kPostedOut:
        if (!w.host.Publish(w.current.message)) Fail("publish refused");
        w.courier = World::Courier::kIdle;
        return true;
    case World::Courier::kSentOut:
        if (!w.sentAnswered) return false;
        w.host.Unclaim(w.claim);
        w.courier = World::Courier::kIdle;
        return true;
    }
    return false;
}

// The client handles its sent message: possible at any time, also inside a request.
bool ClientHandlesSent(World& w) {
    if (!w.sentPending) return false;
    FileInfoValues values;
    std::memcpy(&values, w.bytes, sizeof values);
    if (values.low != w.current.values[0] || values.high != w.current.values[1]) Fail("OnFileInfo data changed");
    w.sentPending = false;
    w.sentAnswered = true;
    return true;
}

// The client handles one posted message: only from its message loop, not inside a request.
bool ClientHandlesPosted(World& w) {
    if (w.posted.empty() || w.request != World::Request::kNone) return false;
    const uint32_t message = w.posted.front();
    if (!IsPostedDataEvent(message)) {
        w.posted.pop_front();
        return true;
    }
    PostedEventData data;
    const ClientBlock::Take take = w.client.TryTakePosted(message, &data);
    if (take == ClientBlock::Take::kWait) return false;
    if (take == ClientBlock::Take::kMissing) Fail("posted data missing");
    w.posted.pop_front();
    if (w.expectedPosted.empty()) Fail("an event nobody raised");
    const EventRecord expected = w.expectedPosted.front();
    w.expectedPosted.pop_front();
    if (expected.message != message) Fail("posted events out of order");
    if (message == kFileStart) {
        if (FieldText(data.record.text) != expected.text.substr(0, kFileStartTextChars - 1))
            Fail("file-start text changed");
        if (data.record.value1 != expected.values[0] || data.record.value4 != expected.values[3])
            Fail("file-start values changed");
    } else if (data.Value() != expected.values[0]) {
        Fail("event value changed");
    }
    return true;
}

// The client's request: start it, or finish it once answered.
bool ClientRequestStep(World& w) {
    if (w.request == World::Request::kNone) {
        if (w.client.TryBeginRequest() != ClientBlock::Step::kDone) return false;
        w.requestSerial = w.serial++;
        FillPattern(w.bytes, w.requestSerial, sizeof(ItemInfo));
        w.request = World::Request::kSent;
        return true;
    }
    if (w.request == World::Request::kAnswered) {
        if (!PatternHolds(w.bytes, -w.requestSerial, sizeof(ProgressValues))) Fail("request answer changed");
        w.request = World::Request::kEnding;
        return true;
    }
    if (w.request == World::Request::kEnding) {
        if (w.client.TryEndRequest() != ClientBlock::Step::kDone) return false;
        w.request = World::Request::kNone;
        return true;
    }
    return false;
}

// The host's main thread serving the request.
bool HostStep(World& w) {
    if (w.request == World::Request::kSent) {
        if (!PatternHolds(w.bytes, w.requestSerial, sizeof(ItemInfo))) Fail("request data changed");
        w.host.RequestTaken();
        w.request = World::Request::kTaken;
        return true;
    }
    if (w.request == World::Request::kTaken) {
        const HostBlock::Answer answer = w.host.TryBeginAnswer();
        if (answer == HostBlock::Answer::kWait) return false;
        if (answer != HostBlock::Answer::kGuarded) Fail("answer not guarded");
        FillPattern(w.bytes, -w.requestSerial, sizeof(ProgressValues));
        w.request = World::Request::kAnswered;
        return true;
    }
    return false;
}

bool AnyStep(World& w) {
    // Requests are not started while draining, so the drain ends.
    return ClientHandlesSent(w) || CourierStep(w) || HostStep(w) ||
           (w.request != World::Request::kNone && ClientRequestStep(w)) || ClientHandlesPosted(w);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    World w;
    for (size_t i = 0; i < size; ++i) {
        const uint8_t choice = data[i];
        switch (choice % 6) {
        case 0: CourierStep(w); break;
        case 1: ClientHandlesPosted(w); break;
        case 2: ClientHandlesSent(w); break;
        case 3: ClientRequestStep(w); break;
        case 4: HostStep(w); break;
        case 5: if (w.serial < 2000) Raise(w, choice / 6); break;
        }
    }
    // Drain: whatever was started must be able to finish.
    for (int guard = 0; guard < 1000000; ++guard) {
        if (!AnyStep(w)) break;
    }
    if (!w.raised.empty() || !w.posted.empty() || w.sentPending || w.courier != World::Courier::kIdle ||
        w.request != World::Request::kNone)
        Fail("stuck: an exchange cannot finish");
    if (!w.expectedPosted.empty()) Fail("posted events lost");
    return 0;
}
