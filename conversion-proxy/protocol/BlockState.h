// Who may write the shared block at a given moment.
//
// The block carries the data of one message at a time, but its writers live in
// two processes (the proxy on the client's thread, the host's event courier on
// a thread of its own) and neither can see the other's queue. The block's last
// byte, which no record reaches (ItemInfo, the longest, ends one byte before
// it), records who holds the block; both ends change it only by atomic
// compare-and-swap on their views of the same memory, so they agree without a
// kernel object of their own.
//
// The cycle of a request:   Free -> Request (proxy wrote its data and sends)
//                           -> Serving (host has taken the data; the proxy is
//                              still inside its send and takes sent events)
//                           [-> Request again while the host writes an answer]
//                           -> Free (proxy has read the answer).
// The cycle of an event:    Free (or Serving, for the sent 1037) -> HostWriting
//                           -> Posted<message> until the client has consumed the
//                              data (posted events), or back to where it came
//                              from once the send has returned (1037).
// Closed is final: the proxy is ending and nobody writes the block any more.
#pragma once

#include <cstddef>
#include <cstdint>

#include "interfaces/ItemInfo.h"
#include "interfaces/TransmuteProtocol.h"

namespace transmute {

inline constexpr std::size_t kBlockStateOffset = kSharedDataSize - 1;
static_assert(kBlockStateOffset == sizeof(ItemInfo), "the state byte lies beyond every record of the block");
static_assert(kBlockStateOffset >= sizeof(FileStartRecord), "the state byte lies beyond every record of the block");

enum BlockState : uint8_t {
    kBlockFree = 0,
    kBlockRequest = 1,
    kBlockServing = 2,
    kBlockHostWriting = 3,
    // Posted event data waiting for the client; one value per message, so the
    // client can tell which message the data belongs to.
    kBlockPostedFileStart = 0x40 | (TransmuteProtocol::kFileStart - TransmuteProtocol::kFirstEvent),
    kBlockPostedFailed = 0x40 | (TransmuteProtocol::kFailed - TransmuteProtocol::kFirstEvent),
    kBlockPostedNotify = 0x40 | (TransmuteProtocol::kNotify - TransmuteProtocol::kFirstEvent),
    kBlockClosed = 0xFF,
};

// True for the posted events whose data travels in the block.
constexpr bool IsPostedDataEvent(uint32_t message) {
    return message == TransmuteProtocol::kFileStart || message == TransmuteProtocol::kFailed ||
           message == TransmuteProtocol::kNotify;
}

// The state that marks a posted event's data as waiting; Free for other messages.
constexpr uint8_t PostedStateFor(uint32_t message) {
    return IsPostedDataEvent(message) ? static_cast<uint8_t>(0x40 | (message - TransmuteProtocol::kFirstEvent))
                                      : static_cast<uint8_t>(kBlockFree);
}

constexpr bool IsPostedState(uint8_t state) {
    return state == kBlockPostedFileStart || state == kBlockPostedFailed || state == kBlockPostedNotify;
}

constexpr uint32_t MessageOfPostedState(uint8_t state) {
    return TransmuteProtocol::kFirstEvent + (state & 0x3F);
}

// Atomic access to the state byte of one view of the block.
class BlockStateByte {
public:
    explicit BlockStateByte(uint8_t* block) : state_(block + kBlockStateOffset) {}

    uint8_t Load() const { return __atomic_load_n(state_, __ATOMIC_ACQUIRE); }
    void Store(uint8_t value) { __atomic_store_n(state_, value, __ATOMIC_RELEASE); }
    // Changes expected into desired; false (nothing changed) when it held another value.
    bool Swap(uint8_t expected, uint8_t desired) {
        return __atomic_compare_exchange_n(state_, &expected, desired, false, __ATOMIC_ACQ_REL, __ATOMIC_ACQUIRE);
    }

private:
    uint8_t* state_;
};

}  // namespace transmute
