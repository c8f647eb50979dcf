// The host's event courier between a simulated client thread and host main
// thread, with real threads. The simulation keeps the message rules the
// protocol relies on: posted messages are taken one by one from a thread's
// message loop; sent messages are handled before them, and also while the
// thread waits inside a send of its own.
#include "conversion-host/EventCourier.h"
#include "conversion-proxy/protocol/ClientBlock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

using namespace transmute;
using namespace TransmuteProtocol;
using Clock = std::chrono::steady_clock;

namespace {

constexpr uint32_t kProbeRequest = kGetProgress;  // a request with an answer in the block

// On the way to the client lParam is the event's task number. On the way to the host it is the
// request's serial number, which HostHandles compares with the start of the block.
struct Message {
    uint32_t id = 0;
    int32_t lParam = 0;
    // Shared by the waiting sender and the queue's copy of the message. Both fields are guarded by
    // the mutex of the queue that received the message.
    struct Reply {
        bool done = false;
        intptr_t result = 0;
    };
    std::shared_ptr<Reply> reply;  // sent messages only
};

// One thread's message queue.
class MessageQueue {
public:
    using Handler = std::function<intptr_t(const Message&)>;

    void Post(uint32_t id, int32_t lParam) {
        std::lock_guard<std::mutex> lock(mutex_);
        posted_.push_back(Message{id, lParam, nullptr});
        changed_.notify_all();
    }

    // Sends to this queue's thread and waits for its result. A sender with a
    // queue of its own handles the messages sent to it meanwhile.
    intptr_t Send(uint32_t id, int32_t lParam, MessageQueue* own = nullptr, const Handler* ownHandler = nullptr) {
        auto reply = std::make_shared<Message::Reply>();
        {
            // The lock ends with this scope, because the wait below takes the same mutex again.
            std::lock_guard<std::mutex> lock(mutex_);
            sent_.push_back(Message{id, lParam, reply});
            changed_.notify_all();
        }
        for (;;) {
            {
                std::unique_lock<std::mutex> lock(mutex_);
                // Waits in short slices so that the sender gets back to its own queue. Two threads
                // that send to each other would otherwise both wait for good.
                if (replied_.wait_for(lock, std::chrono::microseconds(200), [&] { return reply->done; }))
                    return reply->result;
            }
            // Runs with this queue's mutex released. A caller that passes a queue must pass its
            // handler too, since the handler is dereferenced without a check.
            if (own != nullptr) own->HandleSent(*ownHandler);
        }
    }

    // Handles every sent message waiting now.
    void HandleSent(const Handler& handler) {
        for (;;) {
            Message message;
            {
                std::lock_guard<std::mutex> lock(mutex_);
                if (sent_.empty()) return;
                message = sent_.front();
                sent_.pop_front();
            }
            // The handler runs without the lock, since it may send or post messages itself and may
            // even come back into HandleSent on this queue.
            const intptr_t result = handler(message);
            std::lock_guard<std::mutex> lock(mutex_);
            message.reply->result = result;
            message.reply->done = true;
            // Several senders can wait on this queue at once, so all are woken and each looks at
            // its own reply.
            replied_.notify_all();
        }
    }

    // One round of a message loop: sent messages first, then one posted one.
    bool HandleOne(const Handler& handler) {
        HandleSent(handler);
        Message message;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            if (posted_.empty()) {
                // A message that arrives during this wait is left for the next call, so a spurious
                // wake-up does no harm. Sent messages signal changed_ too, which keeps their delay
                // short.
                changed_.wait_for(lock, std::chrono::microseconds(500));
                return false;
            }
            message = posted_.front();
            posted_.pop_front();
        }
        // Nobody waits for a posted message, so its result is dropped.
        handler(message);
        return true;
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_, replied_;
    std::deque<Message> posted_, sent_;
};

// What the client received, as the proxy would hand it to the sink.
struct Received {
    uint32_t message;
    int32_t values[4];
    std::u16string text;
};

// Client, host and courier all work on one array, bytes_, in place of the mapped block. The client
// thread makes requests and takes events, the host thread answers the requests, and a worker plays
// the converter's thread. The courier reaches the client through the CourierPort methods below.
class CourierWorld : public CourierPort {
public:
    explicit CourierWorld(CourierLimits limits = CourierLimits())
        : client_(bytes_), host_(bytes_), courier_(bytes_, *this, limits) {
        clientHandler_ = [this](const Message& m) { return ClientHandles(m); };
        hostHandler_ = [this](const Message& m) { return HostHandles(m); };
        // Started in the body, when the queues and handlers already exist, because the courier
        // calls back into Post and Send.
        courier_.Start();
    }
    ~CourierWorld() { StopThreads(); }

    // CourierPort
    bool Post(uint32_t message, int32_t task) override {
        clientQueue_.Post(message, task);
        return true;
    }
    // Has no time limit of its own: it returns once the client thread has handled the message. No
    // own queue is passed, so nothing else is served during the wait.
    intptr_t Send(uint32_t message, int32_t task) override { return clientQueue_.Send(message, task); }
    bool ClientAlive() override { return clientAlive_; }

    EventCourier& courier() { return courier_; }
    ClientBlock& client() { return client_; }

    // The client's loop: handles its messages and, when asked, makes requests.
    void StartClient(bool consumes = true) {
        // Set before the threads start, which is why a plain bool is enough. With false the client
        // thread runs but leaves its queue alone, so posted data stays unread in the block.
        consumes_ = consumes;
        clientThread_ = std::thread([this] {
            while (!clientStop_) {
                if (consumes_) clientQueue_.HandleOne(clientHandler_);
                else std::this_thread::sleep_for(std::chrono::milliseconds(1));
                if (requestsWanted_ > 0) {
                    --requestsWanted_;
                    Request(kProbeRequest);
                }
                // The exchange clears the flag, so each time a test sets it one Stop is made.
                if (stopWanted_.exchange(false)) {
                    const auto start = Clock::now();
                    Request(kStop);
                    stopTook_ = Clock::now() - start;
                    // Set after stopTook_, which is not atomic: a test that has seen stopDone_ may
                    // read the duration.
                    stopDone_ = true;
                }
            }
        });
        hostThread_ = std::thread([this] {
            while (!hostStop_) hostQueue_.HandleOne(hostHandler_);
        });
    }

    void StopThreads() {
        clientStop_ = true;
        hostStop_ = true;
        if (clientThread_.joinable()) clientThread_.join();
        if (hostThread_.joinable()) hostThread_.join();
        // Comes before the worker's join, because a worker blocked in the courier's Send is let go
        // by Stop.
        courier_.Stop();
        if (worker_.joinable()) worker_.join();
    }

    // The converter's thread raising events through the courier.
    void StartWorker(std::function<void(CourierWorld&)> work) {
        // Call it once per world: assigning to a std::thread that is still joinable terminates the
        // program.
        worker_ = std::thread([this, work] { work(*this); });
    }
    // Set by HostHandles when a Stop request arrives. Work that loops without end has to poll it,
    // or the host's join would not return.
    std::atomic<bool> workerStop{false};

    bool WaitFor(const std::function<bool()>& done, int ms) {
        const auto end = Clock::now() + std::chrono::milliseconds(ms);
        while (Clock::now() < end) {
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // One last look, so that a condition met during the final sleep still counts.
        return done();
    }

    // Returns a copy, so a test can examine it while the client thread goes on recording.
    std::vector<Received> Snapshot() {
        std::lock_guard<std::mutex> lock(receivedMutex_);
        return received_;
    }

    std::atomic<int> requestsWanted_{0};
    std::atomic<int> requestsDone{0};
    // Counts posted data the client could not take, request data that changed before the host read
    // it, and answers that came back wrong.
    std::atomic<int> requestFaults{0};
    std::atomic<bool> stopWanted_{false};
    std::atomic<bool> stopDone_{false};
    Clock::duration stopTook_{};
    std::atomic<bool> clientAlive_{true};

private:
    void Record(Received r) {
        std::lock_guard<std::mutex> lock(receivedMutex_);
        received_.push_back(std::move(r));
    }

    intptr_t ClientHandles(const Message& m) {
        if (m.id == kFileInfo) {
            // The sender is still waiting for this result, so the values are copied straight from
            // the block without TryTakePosted.
            FileInfoValues values;
            std::memcpy(&values, bytes_, sizeof values);
            Record(Received{m.id, {values.low, values.high, 0, 0}, u""});
            // The nonzero result is what makes the courier's Send answer true.
            return 1;
        }
        if (IsPostedDataEvent(m.id)) {
            PostedEventData data;
            ClientBlock::Take take;
            while ((take = client_.TryTakePosted(m.id, &data)) == ClientBlock::Take::kWait) std::this_thread::yield();
            // The block no longer holds this event's data. It is counted as a fault and not
            // recorded, so the received list comes out short as well.
            if (take != ClientBlock::Take::kTaken) {
                ++requestFaults;
                return 0;
            }
            if (m.id == kFileStart) {
                const FileStartRecord& r = data.record;
                Record(Received{m.id, {r.value1, r.value2, r.value3, r.value4}, FieldText(r.text)});
            } else {
                Record(Received{m.id, {data.Value(), 0, 0, 0}, u""});
            }
            return 1;
        }
        // These events have no data in the block, so the task number from lParam is recorded as
        // the first value.
        Record(Received{m.id, {m.lParam, 0, 0, 0}, u""});
        return 1;
    }

    // A request as the proxy makes it: take the block, write, send (handling
    // sent messages meanwhile), read the answer, give the block back.
    void Request(uint32_t id) {
        while (client_.TryBeginRequest() == ClientBlock::Step::kWait) clientQueue_.HandleSent(clientHandler_);
        // The serial goes both into the block and into the message, so the host can tell whether
        // the data was overwritten on the way. A fresh number each time keeps an old answer from
        // passing as the new one.
        const int32_t serial = ++serial_;
        std::memcpy(bytes_, &serial, sizeof serial);
        // The client's own queue is served during the send. Without that a Stop could lock up: the
        // host joins the worker, the worker waits for its OnFileInfo answer, and the client waits
        // for the host.
        hostQueue_.Send(id, serial, &clientQueue_, &clientHandler_);
        if (id == kProbeRequest) {
            ProgressValues answer;
            std::memcpy(&answer, bytes_, sizeof answer);
            // For serial 5 the host must have written 5, -5 and 15. An event's data written over
            // the answer would break this pattern.
            if (answer.progress != serial || answer.second != -serial || answer.third != serial * 3) ++requestFaults;
        }
        while (client_.TryEndRequest() == ClientBlock::Step::kWait) clientQueue_.HandleSent(clientHandler_);
        ++requestsDone;
    }

    intptr_t HostHandles(const Message& m) {
        int32_t seen;
        // Read before RequestTaken, because the courier may use the block for an event from then
        // on.
        std::memcpy(&seen, bytes_, sizeof seen);
        if (seen != m.lParam) ++requestFaults;  // the request's data was overwritten
        host_.RequestTaken();
        if (m.id == kStop) {
            // A converter's Stop that waits for the thread raising its events.
            workerStop = true;
            if (worker_.joinable()) worker_.join();
            // Stop has no answer in the block, only this result, so TryBeginAnswer is not needed.
            // The worker is no longer joinable now, and StopThreads passes over it.
            return 1;
        }
        // The courier may hold the block for an event at this point, so the host waits its turn
        // and keeps serving sent messages meanwhile.
        HostBlock::Answer answer;
        while ((answer = host_.TryBeginAnswer()) == HostBlock::Answer::kWait) hostQueue_.HandleSent(hostHandler_);
        const ProgressValues values{m.lParam, -m.lParam, m.lParam * 3};
        // HostSession also writes an unguarded answer; here it is left out, so that such an
        // outcome shows as a fault in Request.
        if (answer == HostBlock::Answer::kGuarded) std::memcpy(bytes_, &values, sizeof values);
        return 1;
    }

    // Declared ahead of the three objects built on it, and zeroed as a new file mapping would be.
    alignas(8) uint8_t bytes_[kSharedDataSize] = {};
    ClientBlock client_;
    HostBlock host_;
    EventCourier courier_;
    // Members are destroyed in reverse order, so the queues go before courier_. The courier must
    // be stopped by then, which the destructor does through StopThreads.
    MessageQueue clientQueue_, hostQueue_;
    MessageQueue::Handler clientHandler_, hostHandler_;
    std::thread clientThread_, hostThread_, worker_;
    std::atomic<bool> clientStop_{false}, hostStop_{false};
    bool consumes_ = true;
    // Used by the client thread alone.
    int32_t serial_ = 0;
    std::mutex receivedMutex_;
    std::vector<Received> received_;
};

// The burst a converter thread raises: i-th round Failed(i), Notify, and now
// and then a file start and a sent file information.
std::vector<EventRecord> Burst(int rounds) {
    // For 300 rounds this gives 650 events: 300 Failed, 300 Notify, 30 file starts, 12 file
    // informations and 8 initializations.
    std::vector<EventRecord> events;
    for (int i = 0; i < rounds; ++i) {
        events.push_back(MakeEvent(kFailed, 0, i));
        // The offset keeps Notify values apart from Failed values, so data delivered under the
        // wrong message is noticed.
        events.push_back(MakeEvent(kNotify, 0, 1000000 + i));
        // Round 30, for example, carries 30, -30, 60, 7 and the text "burst e", since 30 % 26 is
        // 4.
        if (i % 10 == 0) events.push_back(MakeEvent(kFileStart, 0, i, -i, 2 * i, 7, u"burst " + std::u16string(1, u'a' + i % 26)));
        if (i % 25 == 0) events.push_back(MakeEvent(kFileInfo, 0, i, 1));
        if (i % 40 == 0) events.push_back(MakeEvent(kInitialization, 0, i));
    }
    return events;
}

bool Raise(EventCourier& courier, const EventRecord& e) {
    // Blocks until the client has answered, or for 10 seconds at most. The raising thread has no
    // message queue to serve, so no wait function is passed.
    if (e.message == kFileInfo) return courier.Send(e, nullptr, 10000);
    return courier.Post(e);
}

// Compares one kind of event at a time, so the position of sent events among posted ones does not
// matter.
void ExpectSame(const std::vector<EventRecord>& raised, const std::vector<Received>& received, uint32_t message) {
    std::vector<EventRecord> want;
    for (const EventRecord& e : raised)
        if (e.message == message) want.push_back(e);
    std::vector<Received> got;
    for (const Received& r : received)
        if (r.message == message) got.push_back(r);
    // A failed ASSERT leaves only this helper, not the test that called it. Equal sizes are
    // required before the loop indexes both lists.
    ASSERT_EQ(want.size(), got.size()) << "message " << message;
    for (size_t i = 0; i < want.size(); ++i) {
        // Compares just the values that the client records for this kind: four for a file start,
        // two for a file information, one for the others.
        const int compared = message == kFileStart ? 4 : message == kFileInfo ? 2 : 1;
        for (int k = 0; k < compared; ++k) ASSERT_EQ(want[i].values[k], got[i].values[k]) << message << " #" << i;
        ASSERT_EQ(want[i].text, got[i].text) << message << " #" << i;
    }
}

// The posted events in the order the client handled them, against the order raised.
void ExpectPostedOrder(const std::vector<EventRecord>& raised, const std::vector<Received>& received) {
    // File informations are left out because a sent message is handled ahead of posted ones still
    // in the queue.
    std::vector<uint32_t> want, got;
    for (const EventRecord& e : raised)
        if (e.message != kFileInfo) want.push_back(e.message);
    for (const Received& r : received)
        if (r.message != kFileInfo) got.push_back(r.message);
    EXPECT_EQ(want, got);
}

TEST(EventCourier, BurstAmongRequestsArrivesIntactAndInOrder) {
    CourierWorld world;
    world.StartClient();
    world.requestsWanted_ = 300;
    const std::vector<EventRecord> raised = Burst(300);
    std::atomic<int> refused{0};
    world.StartWorker([&](CourierWorld& w) {
        for (const EventRecord& e : raised)
            if (!Raise(w.courier(), e)) ++refused;
    });
    ASSERT_TRUE(world.WaitFor([&] { return world.Snapshot().size() == raised.size() && world.requestsWanted_ == 0; },
                              30000));
    world.StopThreads();
    EXPECT_EQ(0, refused.load());
    EXPECT_EQ(0, world.requestFaults.load()) << "a request's data or answer was overwritten";
    const std::vector<Received> received = world.Snapshot();
    ExpectPostedOrder(raised, received);
    // Initialization events are missing here because the client records their task number and not
    // the value given in Burst. ExpectPostedOrder still checks that they arrive in their place.
    for (uint32_t message : {kFailed, kNotify, kFileStart, kFileInfo}) ExpectSame(raised, received, message);
}

TEST(EventCourier, StopThatWaitsForTheRaisingThreadReturns) {
    CourierWorld world;
    world.StartClient();
    std::vector<EventRecord> raised;
    std::mutex raisedMutex;
    world.StartWorker([&](CourierWorld& w) {
        for (int i = 0; !w.workerStop; ++i) {
            // The first events are Notify 0, Failed 1, Notify 2, FileInfo 3 and Notify 4; the next
            // FileInfo is 10. The mix makes it likely that Stop meets a thread waiting for an
            // answer.
            const EventRecord e = i % 7 == 3 ? MakeEvent(kFileInfo, 0, i, 2) : MakeEvent(i % 2 ? kFailed : kNotify, 0, i);
            // Refused events are not noted, so the list holds exactly what the client must
            // receive.
            if (Raise(w.courier(), e)) {
                std::lock_guard<std::mutex> lock(raisedMutex);
                raised.push_back(e);
            }
        }
    });
    ASSERT_TRUE(world.WaitFor([&] { return world.Snapshot().size() >= 50; }, 10000));
    world.stopWanted_ = true;
    ASSERT_TRUE(world.WaitFor([&] { return world.stopDone_.load(); }, 10000)) << "Stop never returned";
    // The bound lies well under the 10 seconds Raise allows a file information, so a Stop that
    // returned only through that timeout would fail here.
    EXPECT_LT(world.stopTook_, std::chrono::seconds(3));
    // What the thread raised before it stopped still arrives.
    ASSERT_TRUE(world.WaitFor(
        [&] {
            std::lock_guard<std::mutex> lock(raisedMutex);
            return world.Snapshot().size() == raised.size();
        },
        10000));
    world.StopThreads();
    EXPECT_EQ(0, world.requestFaults.load());
    const std::vector<Received> received = world.Snapshot();
    ExpectPostedOrder(raised, received);
    for (uint32_t message : {kFailed, kNotify, kFileInfo}) ExpectSame(raised, received, message);
}

TEST(EventCourier, AClientThatLeavesDataUnreadKeepsItIntact) {
    CourierLimits limits;
    // A short limit makes the courier give up on the occupied block soon, long before the 10
    // seconds given to Send below.
    limits.blockWaitMs = 200;
    CourierWorld world(limits);
    world.StartClient(/*consumes=*/false);
    ASSERT_TRUE(world.courier().Post(MakeEvent(kFailed, 0, 41)));
    // Accepted although nobody reads: Post answers for the queueing, not for the delivery.
    ASSERT_TRUE(world.courier().Post(MakeEvent(kNotify, 0, 42)));
    const auto start = Clock::now();
    EXPECT_FALSE(world.courier().Send(MakeEvent(kFileInfo, 0, 43, 44), nullptr, 10000)) << "dropped after the bound";
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(3));
    PostedEventData data;
    // The test thread takes the client's part here, since the client thread leaves the data alone.
    // Value 41 was raised first and so is the one in the block.
    ASSERT_EQ(ClientBlock::Take::kTaken, world.client().TryTakePosted(kFailed, &data));
    EXPECT_EQ(41, data.Value()) << "the unread data was never overwritten";
}

TEST(EventCourier, ClosedBlockOrGoneClientLetsWaitersGo) {
    struct Case {
        const char* name;
        std::function<void(CourierWorld&)> end;
    };
    const Case cases[] = {
        {"the proxy closed the block", [](CourierWorld& w) { w.client().Close(); }},
        {"the client window is gone", [](CourierWorld& w) { w.clientAlive_ = false; }},
        {"the courier stops", [](CourierWorld& w) { w.courier().Stop(); }},
    };
    for (const Case& c : cases) {
        // Each case needs a new world, as a closed block, a gone client or a stopped courier would
        // carry over into the next.
        CourierWorld world;
        world.StartClient(/*consumes=*/false);
        ASSERT_TRUE(world.courier().Post(MakeEvent(kFailed, 0, 1))) << c.name;  // stays unread
        // -1 means that Send has not returned yet; it differs from both answers.
        std::atomic<int> answer{-1};
        std::thread waiter([&] { answer = world.courier().Send(MakeEvent(kFileInfo, 0, 2, 3), nullptr, 20000) ? 1 : 0; });
        // Gives the waiter time to get into Send, so that the case ends a wait already under way.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        const auto start = Clock::now();
        c.end(world);
        waiter.join();
        EXPECT_EQ(0, answer.load()) << c.name;
        // Send may wait 20 seconds, so returning within 2 shows that the event ended the wait and
        // not the timeout.
        EXPECT_LT(Clock::now() - start, std::chrono::seconds(2)) << c.name;
        world.StopThreads();
    }
}

}  // namespace
