#include "conversion-proxy/protocol/ClientBlock.h"

#include <cstring>

namespace transmute {

int32_t PostedEventData::Value() const {
    int32_t value;
    std::memcpy(&value, &record, sizeof value);
    return value;
}

void ClientBlock::Reset() {
    std::memset(block_, 0, kSharedDataSize);
    consumed_.clear();
}

void ClientBlock::CopyPosted(uint32_t message, PostedEventData* out) const {
    out->message = message;
    std::memcpy(&out->record, block_, sizeof out->record);
    // The text is handed on as a C string: never let it run past its field.
    out->record.text[kFileStartTextChars - 1] = 0;
}

ClientBlock::Step ClientBlock::TryBeginRequest() {
    for (;;) {
        const uint8_t state = state_.Load();
        if (state == kBlockFree) {
            if (state_.Swap(kBlockFree, kBlockRequest)) return Step::kDone;
        } else if (IsPostedState(state)) {
            // Only this end moves the block out of a posted state, so the data
            // cannot change while it is copied.
            PostedEventData data;
            CopyPosted(MessageOfPostedState(state), &data);
            if (state_.Swap(state, kBlockRequest)) {
                consumed_.push_back(data);
                return Step::kDone;
            }
        } else if (state == kBlockClosed) {
            return Step::kClosed;
        } else {
            return Step::kWait;
        }
    }
}

ClientBlock::Step ClientBlock::TryEndRequest() {
    for (;;) {
        const uint8_t state = state_.Load();
        if (state == kBlockRequest || state == kBlockServing) {
            if (state_.Swap(state, kBlockFree)) return Step::kDone;
        } else if (state == kBlockHostWriting) {
            return Step::kWait;
        } else if (state == kBlockClosed) {
            return Step::kClosed;
        } else {
            return Step::kDone;  // not held by a request (the host ended meanwhile)
        }
    }
}

ClientBlock::Take ClientBlock::TryTakePosted(uint32_t message, PostedEventData* out) {
    // Copies are older than anything in the block. One whose message differs
    // belongs to an event that never reached this end; it is dropped.
    while (!consumed_.empty()) {
        const PostedEventData front = consumed_.front();
        consumed_.pop_front();
        if (front.message == message) {
            *out = front;
            return Take::kTaken;
        }
    }
    const uint8_t state = state_.Load();
    if (state == PostedStateFor(message)) {
        CopyPosted(message, out);
        state_.Swap(state, kBlockFree);
        return Take::kTaken;
    }
    if (state == kBlockHostWriting) return Take::kWait;
    if (state == kBlockFree) {
        CopyPosted(message, out);
        return Take::kTaken;
    }
    return Take::kMissing;
}

}  // namespace transmute
