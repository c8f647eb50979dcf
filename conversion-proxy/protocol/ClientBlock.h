// The proxy's end of the shared block: taking it around a request, and taking
// a posted event's data when the client window handles that event.
//
// A client blocked inside a send cannot handle posted messages, so it cannot
// let the host write the block again by handling the event that waits there.
// Instead every request first consumes posted data still waiting: it copies
// that data aside, in posting order, and the event's message later takes its
// data from there. The host thus never waits on a client that is waiting on
// the host.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>

#include "conversion-proxy/protocol/BlockState.h"
#include "interfaces/TransmuteProtocol.h"

namespace transmute {

// A posted event's data as the client consumed it.
struct PostedEventData {
    uint32_t message = 0;
    // 1038: the whole record, its text always terminated; 1039, 1040: only value1's place is used.
    alignas(4) FileStartRecord record{};

    int32_t Value() const;  // 1039, 1040: the int32 at offset 0
};

class ClientBlock {
public:
    explicit ClientBlock(uint8_t* block) : block_(block), state_(block) {}

    uint8_t* Bytes() const { return block_; }
    // Zeroes the block: a new block starts free and without stale data.
    void Reset();

    enum class Step { kDone, kWait, kClosed };
    // Takes the block for one request (Free -> Request). kWait while the host
    // writes an event's data; the caller retries, letting sent messages in.
    Step TryBeginRequest();
    // Gives the block back once the request's answer has been read. kWait
    // while a sent event that arrived during the request is still finishing.
    Step TryEndRequest();

    enum class Take { kTaken, kWait, kMissing };
    // The data of the posted event `message` that the client handles now:
    // from the copies made by earlier requests, else from the block. A block
    // that nobody has marked (a peer that does not take the block) is read as
    // it stands. kWait while the host is still marking the data it has just
    // posted; kMissing when the block holds another message's data.
    Take TryTakePosted(uint32_t message, PostedEventData* out);

    // The proxy is ending: nobody writes the block from now on.
    void Close() { state_.Store(kBlockClosed); }

    std::size_t ConsumedAhead() const { return consumed_.size(); }

private:
    void CopyPosted(uint32_t message, PostedEventData* out) const;

    uint8_t* block_;
    BlockStateByte state_;
    std::deque<PostedEventData> consumed_;
};

}  // namespace transmute
