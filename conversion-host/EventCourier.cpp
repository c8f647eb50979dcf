#include "conversion-host/EventCourier.h"

#include <utility>

namespace transmute {

EventCourier::EventCourier(uint8_t* block, CourierPort& port, CourierLimits limits)
    : block_(block), port_(port), limits_(limits) {}

EventCourier::~EventCourier() { Stop(); }

void EventCourier::Start() {
    if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
}

bool EventCourier::Post(EventRecord event) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (stopping_ || queue_.size() >= limits_.queueLimit) return false;
        queue_.push_back(Item{std::move(event), nullptr, nextSerial_++});
    }
    wake_.notify_one();
    return true;
}

bool EventCourier::Send(EventRecord event, const std::function<void()>& idle, uint32_t waitMs) {
    auto answer = std::make_shared<Answer>();
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (stopping_ || queue_.size() >= limits_.queueLimit) return false;
        queue_.push_back(Item{std::move(event), answer, nextSerial_++});
    }
    wake_.notify_one();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
    for (;;) {
        {
            std::unique_lock<std::mutex> lock(mutex_);
            if (answered_.wait_for(lock, std::chrono::milliseconds(1), [&] { return answer->done; }))
                return answer->value;
        }
        if (std::chrono::steady_clock::now() >= deadline) return false;
        if (idle) idle();
    }
}

void EventCourier::Stop() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
    std::deque<Item> left;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        left.swap(queue_);
    }
    for (const Item& item : left) Complete(item, false);
}

void EventCourier::Complete(const Item& item, bool value) {
    if (!item.answer) return;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        item.answer->value = value;
        item.answer->done = true;
    }
    answered_.notify_all();
}

void EventCourier::DropAll(std::unique_lock<std::mutex>& lock) {
    finished_ = true;
    std::deque<Item> dropped;
    dropped.swap(queue_);
    lock.unlock();
    for (const Item& item : dropped) Complete(item, false);
    lock.lock();
}

bool EventCourier::Next(Item* item, HostBlock::Claim* claim) {
    using Claim = HostBlock::Claim;
    std::unique_lock<std::mutex> lock(mutex_);
    auto frontSince = std::chrono::steady_clock::now();
    uint64_t waitingFront = 0;  // the serial of the front whose wait is being timed
    for (int round = 0;; ++round) {
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (stopping_) return false;
        if (finished_) {
            DropAll(lock);
            continue;
        }
        Item& front = queue_.front();
        if (front.serial != waitingFront) {
            waitingFront = front.serial;
            frontSince = std::chrono::steady_clock::now();
            round = 0;
        }
        if (!CarriesData(front.event.message)) {
            *claim = Claim::kWait;
            *item = std::move(front);
            queue_.pop_front();
            return true;
        }
        *claim = block_.TryClaim(front.event.message);
        if (*claim == Claim::kFromFree || *claim == Claim::kFromServing) {
            *item = std::move(front);
            queue_.pop_front();
            return true;
        }
        if (*claim == Claim::kClosed || !port_.ClientAlive()) {
            DropAll(lock);
            continue;
        }
        // The front waits; a sent event behind it may go out if the block
        // takes it now (the client is inside a send).
        for (auto it = queue_.begin() + 1; it != queue_.end(); ++it) {
            if (it->event.message != TransmuteProtocol::kFileInfo) continue;
            *claim = block_.TryClaim(it->event.message);
            if (*claim == Claim::kFromFree || *claim == Claim::kFromServing) {
                *item = std::move(*it);
                queue_.erase(it);
                waitingFront = 0;  // the front's wait starts over
                return true;
            }
            break;
        }
        // Only a client that leaves posted data unconsumed counts against the
        // bound; one that is inside a request to the host is busy with us.
        if (!IsPostedState(block_.State())) frontSince = std::chrono::steady_clock::now();
        if (std::chrono::steady_clock::now() - frontSince >= std::chrono::milliseconds(limits_.blockWaitMs)) {
            Item late = std::move(front);
            queue_.pop_front();
            waitingFront = 0;
            lock.unlock();
            Complete(late, false);
            lock.lock();
            continue;
        }
        // The client usually takes the data within a message round trip:
        // look again at once a few times, then in 1 ms steps.
        if (round < 16) {
            lock.unlock();
            std::this_thread::yield();
            lock.lock();
        } else {
            wake_.wait_for(lock, std::chrono::milliseconds(1));
        }
    }
}

void EventCourier::Run() {
    Item item;
    HostBlock::Claim claim;
    while (Next(&item, &claim)) Complete(item, Deliver(item.event, claim));
}

bool EventCourier::Deliver(const EventRecord& event, HostBlock::Claim claim) {
    if (!CarriesData(event.message)) return port_.Post(event.message, event.task);
    WriteEventData(block_.Bytes(), event);
    if (event.message == TransmuteProtocol::kFileInfo) {
        const intptr_t result = port_.Send(event.message, event.task);
        block_.Unclaim(claim);
        return result != 0;
    }
    // The data is marked as waiting only once the message is out, so a failed
    // post leaves nothing for the client to take.
    if (!port_.Post(event.message, event.task)) {
        block_.Unclaim(claim);
        return false;
    }
    if (!block_.Publish(event.message)) {
        std::lock_guard<std::mutex> lock(mutex_);
        finished_ = true;
    }
    return true;
}

}  // namespace transmute
