/*
 * Walks a byte range and hands out whole MPEG audio frames through a sliding read buffer. Until a
 * first frame is accepted, candidates are tried byte by byte and must be followed by further
 * matching headers. The accepted header then becomes the reference for later frames, and for free
 * format its measured length is kept too. A failed read ends the search and is remembered.
 */
#include "frame_scanner.h"

#include <algorithm>

namespace audio {

namespace {
constexpr size_t kWindow = 1 << 16;
constexpr size_t kMaxFreeFormat = 8192;
// Consistent frames after a candidate needed before we trust it.
constexpr int kLockFrames = 2;
}  // namespace

FrameScanner::FrameScanner(ByteSource& src, uint64_t start, uint64_t end)
    : src_(src), end_(std::min(end, src.size())), pos_(start) {}

// Returns n bytes at pos, or null when they cross the range end or can't be read. A refill
// overwrites the buffer and may move it, so earlier pointers must not be used after another fetch.
const uint8_t* FrameScanner::fetch(uint64_t pos, size_t n) {
    if (pos > end_ || n > end_ - pos) return nullptr;
    if (pos >= bufStart_ && pos + n <= bufStart_ + bufLen_) return buf_.data() + (pos - bufStart_);
    size_t want = std::max(n, kWindow);
    if (want > end_ - pos) want = static_cast<size_t>(end_ - pos);
    if (buf_.size() < want) buf_.resize(want);
    bufStart_ = pos;
    bufLen_ = ReadAt(src_, pos, buf_.data(), want);
    // The range lies inside the source, so a short read is a failed one.
    if (bufLen_ < n) {
        readFailed_ = true;
        return nullptr;
    }
    return buf_.data();
}

// Measures a free-format frame as the distance to the next matching free-format header, less this
// frame's own padding. In Layer III, a padded frame with the next header 418 bytes on gives 417.
size_t FrameScanner::freeFormatLength(uint64_t pos, const FrameHeader& h) {
    const uint8_t* p = fetch(pos, 4);
    if (!p) return 0;
    const uint32_t want = ReadBE32(p) & kStreamMask;
    for (size_t d = 16; d < kMaxFreeFormat; ++d) {
        const uint8_t* q = fetch(pos + d, 4);
        if (!q) return 0;
        uint32_t w = ReadBE32(q);
        FrameHeader n;
        if ((w & kStreamMask) == want && ParseFrameHeader(w, &n) && n.bitrateIndex == 0) {
            size_t pad = h.padding ? (h.layer == 1 ? 4 : 1) : 0;
            return d > pad ? d - pad : 0;
        }
    }
    return 0;
}

bool FrameScanner::frameAt(uint64_t pos, const FrameHeader* like, FrameHeader* h, size_t* bytes) {
    const uint8_t* p = fetch(pos, 4);
    if (!p || !ParseFrameHeader(ReadBE32(p), h)) return false;
    if (like && !SameStream(*like, *h)) return false;
    size_t n = static_cast<size_t>(h->frameBytes);
    if (h->bitrateIndex == 0) {
        // Before the lock each candidate is measured afresh; afterwards the stored length serves,
        // and only the padding varies.
        size_t base = freeBytes_;
        if (base == 0) base = freeFormatLength(pos, *h);
        if (base == 0) return false;
        n = base + (h->padding ? (h->layer == 1 ? 4 : 1) : 0);
        h->frameBytes = static_cast<int>(n);
        h->bitrateKbps = 0;
    }
    if (n < 4 + (h->crc ? 2u : 0u)) return false;
    *bytes = n;
    return true;
}

bool FrameScanner::confirmed(uint64_t pos, const FrameHeader& h, size_t bytes, int more) {
    uint64_t p = pos;
    FrameHeader cur = h;
    size_t len = bytes;
    for (int i = 0; i < more; ++i) {
        p += len;
        // Fewer than four bytes left can't hold a header, so the run counts as confirmed, unless
        // the last frame reaches past the end.
        if (p >= end_ || end_ - p < 4) return p <= end_;  // the stream ends here
        FrameHeader n;
        if (!frameAt(p, &cur, &n, &len)) return false;
        cur = n;
    }
    return true;
}

bool FrameScanner::next(FrameRef* f) {
    const uint64_t searchStart = pos_;
    while (pos_ + 4 <= end_ && !readFailed_) {
        FrameHeader h;
        size_t bytes = 0;
        const bool ok = frameAt(pos_, locked_ ? &ref_ : nullptr, &h, &bytes);
        // Once locked, a frame that follows a good one is taken as it is;
        // after a gap (or before the lock) it must start a consistent run.
        if (ok && ((locked_ && pos_ == searchStart) || confirmed(pos_, h, bytes, kLockFrames))) {
            // pos_ stays at the start of the cut frame, so its bytes are not counted as skipped.
            if (pos_ + bytes > end_) break;  // cut short by the end
            // Fetched only now because confirming the run may have refilled the buffer with later
            // bytes.
            const uint8_t* data = fetch(pos_, bytes);
            if (!data) break;
            if (!locked_) {
                locked_ = true;
                ref_ = h;
                if (h.bitrateIndex == 0) freeBytes_ = bytes - (h.padding ? (h.layer == 1 ? 4 : 1) : 0);
            }
            skipped_ += pos_ - searchStart;
            f->header = h;
            f->offset = pos_;
            f->data = data;
            f->bytes = bytes;
            pos_ += bytes;
            return true;
        }
        ++pos_;
    }
    skipped_ += std::min(pos_, end_) - searchStart;
    // Parks the scanner at the end, so further calls return false and add nothing to the skipped
    // count.
    pos_ = end_;
    return false;
}

}  // namespace audio
