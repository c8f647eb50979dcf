// The host's end of the shared block: its main thread serving requests, and
// its event courier claiming the block for one event's data at a time.
#pragma once

#include <cstdint>

#include "conversion-proxy/protocol/BlockState.h"
#include "interfaces/TransmuteProtocol.h"

namespace transmute {

class HostBlock {
public:
    explicit HostBlock(uint8_t* block) : block_(block), state_(block) {}

    uint8_t* Bytes() const { return block_; }
    uint8_t State() const { return state_.Load(); }

    // Main thread: the request's data has been taken (copied, or handed to
    // the converter, which copied it). From now on a sent event may use the
    // block while the proxy waits inside its send.
    void RequestTaken() { state_.Swap(kBlockRequest, kBlockServing); }

    enum class Answer { kGuarded, kUnguarded, kWait, kRefused };
    // Main thread, before writing a request's answer. kGuarded: the block is
    // the request's again until the proxy has read the answer. kUnguarded:
    // the sender did not take the block (nobody else holds it either), so the
    // answer is written as the plain protocol has it. kWait: a sent event is
    // using the block; try again. kRefused: another message's data waits there
    // or the proxy is ending; the answer must not be written.
    Answer TryBeginAnswer();

    enum class Claim { kFromFree, kFromServing, kWait, kClosed };
    // Courier: claims the block to write the data of `message`. Posted data
    // needs a free block; the sent 1037 may also use the block of a request
    // that is being served, since the proxy reads it at once from inside its send.
    Claim TryClaim(uint32_t message);
    // Courier, after the posted message went out: marks its data as waiting
    // for the client. False when the proxy closed the block meanwhile.
    bool Publish(uint32_t message) { return state_.Swap(kBlockHostWriting, PostedStateFor(message)); }
    // Courier: gives a claim back unused, or after a sent event has returned.
    void Unclaim(Claim claim) {
        state_.Swap(kBlockHostWriting, claim == Claim::kFromServing ? kBlockServing : kBlockFree);
    }

private:
    uint8_t* block_;
    BlockStateByte state_;
};

}  // namespace transmute
