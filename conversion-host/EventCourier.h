// The host's courier of converter events: one thread that delivers the events
// to the client window in the order they were raised, one block's worth of
// data at a time.
//
// The converter raises events on any thread, and one that waits for the
// client there (until the client has consumed the previous event's data) could
// hold up the converter's own work, say a Stop that waits for that thread while
// the client waits inside its send of Stop. So the forwarder only queues
// posted events and returns; the courier waits for the block instead. Only the
// sent OnFileInfo, whose answer the converter needs, waits for its delivery.
//
// Events go out in the order they were raised, with one exception that
// Windows itself makes for sent messages: while the client is inside a send to
// the host (a request), posted data cannot go into the block, and a sent
// OnFileInfo queued behind such data goes out first, since the client handles
// it at once from inside its send.
#pragma once

#include "conversion-proxy/protocol/EventRecord.h"
#include "conversion-proxy/protocol/HostBlock.h"

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace transmute {

// What the courier needs from the window system.
class CourierPort {
public:
    // Posts the event's message to the client window; false when it did not go out.
    virtual bool Post(uint32_t message, int32_t task) = 0;
    // Sends the event's message and returns the client's result (0 when it could not be delivered).
    virtual intptr_t Send(uint32_t message, int32_t task) = 0;
    // False once the client window is gone.
    virtual bool ClientAlive() = 0;

protected:
    ~CourierPort() = default;
};

struct CourierLimits {
    // How long one event's data waits for a client that leaves the previous
    // posted data unconsumed; then the event is dropped.
    uint32_t blockWaitMs = 30000;
    // Events waiting for delivery; beyond that the forwarder is refused.
    std::size_t queueLimit = 4096;
};

class EventCourier {
public:
    EventCourier(uint8_t* block, CourierPort& port, CourierLimits limits = CourierLimits());
    ~EventCourier();
    EventCourier(const EventCourier&) = delete;
    EventCourier& operator=(const EventCourier&) = delete;

    void Start();
    // Queues a posted event; false when the courier has stopped or is full.
    bool Post(EventRecord event);
    // Queues the sent event and waits, at most waitMs, for the client's answer;
    // idle() runs between two looks at the answer. False when it was not delivered.
    bool Send(EventRecord event, const std::function<void()>& idle, uint32_t waitMs);
    // Drops what has not gone out and ends the thread.
    void Stop();

private:
    struct Answer {
        bool done = false;
        bool value = false;
    };
    struct Item {
        EventRecord event;
        std::shared_ptr<Answer> answer;  // sent events only
        uint64_t serial = 0;             // order of queueing
    };

    void Run();
    // Takes the next event that can go out now, with its claim of the block;
    // false when the courier is stopping. Events that can no longer be
    // delivered are completed as dropped meanwhile.
    bool Next(Item* item, HostBlock::Claim* claim);
    // Delivers one event (its data already claimed for); for the sent one, its answer.
    bool Deliver(const EventRecord& event, HostBlock::Claim claim);
    void Complete(const Item& item, bool value);
    void DropAll(std::unique_lock<std::mutex>& lock);

    HostBlock block_;
    CourierPort& port_;
    const CourierLimits limits_;

    std::mutex mutex_;
    std::condition_variable wake_;      // queue filled, or stopping
    std::condition_variable answered_;  // a sent event's answer is in
    std::deque<Item> queue_;
    uint64_t nextSerial_ = 1;
    bool stopping_ = false;
    // Set once the proxy closed the block or the client window is gone: from
    // then on nothing is written or delivered.
    bool finished_ = false;
    std::thread thread_;
};

}  // namespace transmute
