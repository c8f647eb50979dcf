/*
 * Decides, by compare-and-swap on the state byte, whether the host's main thread may write an
 * answer or its courier an event's data; on kWait the retrying is left to the caller.
 */
#include "conversion-proxy/protocol/HostBlock.h"

namespace transmute {

HostBlock::Answer HostBlock::TryBeginAnswer() {
    for (;;) {
        const uint8_t state = state_.Load();
        if (state == kBlockRequest) return Answer::kGuarded;
        if (state == kBlockServing) {
            // A failed swap means the state moved after the load, for instance to HostWriting by
            // the courier, so the loop judges it afresh.
            if (state_.Swap(kBlockServing, kBlockRequest)) return Answer::kGuarded;
        } else if (state == kBlockFree) {
            return Answer::kUnguarded;
        } else if (state == kBlockHostWriting) {
            return Answer::kWait;
        } else {
            return Answer::kRefused;
        }
    }
}

HostBlock::Claim HostBlock::TryClaim(uint32_t message) {
    const bool sent = message == TransmuteProtocol::kFileInfo;
    for (;;) {
        const uint8_t state = state_.Load();
        if (state == kBlockFree) {
            if (state_.Swap(kBlockFree, kBlockHostWriting)) return Claim::kFromFree;
        } else if (state == kBlockServing && sent) {
            if (state_.Swap(kBlockServing, kBlockHostWriting)) return Claim::kFromServing;
        } else if (state == kBlockClosed) {
            return Claim::kClosed;
        } else {
            // Also reached by a posted event while the state is Serving.
            return Claim::kWait;
        }
    }
}

}  // namespace transmute
