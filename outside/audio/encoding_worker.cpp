/*
 * Encodes PCM blocks into a sink, on a second thread if one could be started and otherwise inside
 * the caller's push and finish. Blocks travel from push through queue_ to run, and their buffers
 * come back through spare_ for the next push. One mutex guards the state the threads share, and
 * one condition variable announces its changes, so each wait tests its own predicate.
 */
#include "encoding_worker.h"

#include <system_error>

namespace audio {

EncodingWorker::EncodingWorker(const mp2::EncoderConfig& config, ByteSink& sink, bool ownThread)
    : encoder_(config), sink_(sink) {
    if (!ownThread) return;
    try {
        thread_ = std::thread([this] { run(); });
    } catch (const std::system_error&) {
        // No thread to be had: push() and finish() encode in line.
    }
}

EncodingWorker::~EncodingWorker() {
    {
        // Set under the lock, or the thread could test its predicate, miss the notification and
        // sleep on while join waits.
        std::lock_guard<std::mutex> hold(lock_);
        stopping_ = true;
    }
    changed_.notify_all();
    if (thread_.joinable()) thread_.join();
}

bool EncodingWorker::encode(const std::vector<float>& block) {
    const bool ok = encoder_.write(block.data(), block.size() / 2, sink_);
    std::lock_guard<std::mutex> hold(lock_);
    written_ = encoder_.framesWritten();
    if (!ok) failed_ = true;
    return ok;
}

void EncodingWorker::run() {
    std::unique_lock<std::mutex> hold(lock_);
    for (;;) {
        changed_.wait(hold, [this] { return stopping_ || ending_ || !queue_.empty(); });
        // Stopping is tested before the queue, so queued blocks are dropped; ending takes effect
        // only once the queue is empty.
        if (stopping_) break;
        if (queue_.empty()) {  // ending, and everything queued is written
            hold.unlock();
            const bool ok = encoder_.finish(sink_);
            hold.lock();
            written_ = encoder_.framesWritten();
            if (!ok) failed_ = true;
            break;
        }
        std::vector<float> block = std::move(queue_.front());
        queue_.pop_front();
        changed_.notify_all();  // room in the queue
        // encode() takes lock_ itself and would deadlock if it were still held. Releasing it also
        // lets push() queue the next block meanwhile.
        hold.unlock();
        const bool ok = encode(block);
        hold.lock();
        spare_.push_back(std::move(block));
        if (!ok) break;
    }
    done_ = true;
    changed_.notify_all();
}

bool EncodingWorker::push(const float* interleaved, long frames) {
    const size_t count = static_cast<size_t>(frames) * 2;
    if (!thread_.joinable()) return encode(std::vector<float>(interleaved, interleaved + count));
    std::unique_lock<std::mutex> hold(lock_);
    // The thread always moves on (it only computes and writes), so this wait ends.
    changed_.wait(hold, [this] { return queue_.size() < kDepth || done_; });
    // After a failed write the thread stops draining the queue; done_ is in the wait so that a
    // caller facing a full queue still wakes.
    if (failed_ || done_) return false;
    std::vector<float> block;
    if (!spare_.empty()) {
        block = std::move(spare_.back());
        spare_.pop_back();
    }
    block.assign(interleaved, interleaved + count);
    queue_.push_back(std::move(block));
    changed_.notify_all();
    return true;
}

bool EncodingWorker::finish() {
    if (!thread_.joinable()) {
        if (failed_) return false;
        const bool ok = encoder_.finish(sink_);
        written_ = encoder_.framesWritten();
        return ok;
    }
    {
        std::unique_lock<std::mutex> hold(lock_);
        ending_ = true;
        changed_.notify_all();
        changed_.wait(hold, [this] { return done_; });
    }
    thread_.join();
    // Read without the lock: join() has made the thread's last writes visible here.
    return !failed_;
}

uint64_t EncodingWorker::framesWritten() {
    std::lock_guard<std::mutex> hold(lock_);
    return written_;
}

}  // namespace audio
