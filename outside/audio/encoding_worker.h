// An MP2 encoder on a thread of its own, fed blocks of PCM through a short
// queue: reading, decoding and resampling the source on the calling thread
// overlap with encoding, and the output is the same as encoding in line.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "byte_stream.h"
#include "mp2/mp2_encoder.h"

namespace audio {

class EncodingWorker {
public:
    // The configuration must pass mp2::IsValidConfig; `sink` must outlive
    // the worker. Without `ownThread`, or where no thread can be started,
    // blocks are encoded in line.
    EncodingWorker(const mp2::EncoderConfig& config, ByteSink& sink, bool ownThread = true);
    // Ends the thread, dropping what is still queued.
    ~EncodingWorker();
    EncodingWorker(const EncodingWorker&) = delete;
    EncodingWorker& operator=(const EncodingWorker&) = delete;

    // Queues a copy of `frames` interleaved stereo frames; waits while the
    // queue is full. False once writing to the sink has failed.
    bool push(const float* interleaved, long frames);
    // Encodes what is queued and the last partial frame, then ends the
    // thread. False when writing to the sink failed. Call once.
    bool finish();
    // MPEG frames written so far.
    uint64_t framesWritten();

private:
    void run();
    bool encode(const std::vector<float>& block);

    static constexpr size_t kDepth = 2;  // blocks queued at most: enough to keep both threads busy

    mp2::Encoder encoder_;
    ByteSink& sink_;
    std::mutex lock_;
    std::condition_variable changed_;
    std::deque<std::vector<float>> queue_;
    std::vector<std::vector<float>> spare_;  // blocks encoded, kept for reuse
    bool ending_ = false;    // no more blocks: finish the stream
    bool stopping_ = false;  // drop the rest and end
    bool failed_ = false;    // the sink refused a write
    bool done_ = false;      // the thread has ended its work
    uint64_t written_ = 0;
    std::thread thread_;
};

}  // namespace audio
