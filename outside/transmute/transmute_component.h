// The conversion component "Transmute": converts each task's audio file to a
// 48 kHz stereo MP2 file on a thread of its own, raising the task's events
// through the sink and answering progress polls.
#pragma once

#include <windows.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

#include "interfaces/I_Transmute.h"

namespace transmute {

// The values OnFailed carries: why a task failed.
enum FailureCode : int32_t {
    kFailedToOpen = 1,      // missing, unreadable or not a format we read
    kFailedToDecode = 2,    // a read or decoding error part-way
    kFailedToWrite = 3,     // the output could not be written or put in place
    kFailedToPosition = 4,  // the part asked for lies beyond the end
};

class TransmuteComponent final : public I_Transmute {
public:
    TransmuteComponent();

    bool __stdcall InitInstance() override { return true; }
    int32_t __stdcall AddRef() override;
    void __stdcall Release() override;

    bool __stdcall SelfTest() override { return true; }
    bool __stdcall SetEventSink(I_TransmuteEvent* sink) override;
    bool __stdcall SetOptions(TransmuteOptions options) override;
    bool __stdcall AddTask(const ItemInfo* task) override;
    bool __stdcall Start() override;
    bool __stdcall Stop() override;
    bool __stdcall GetProgress(int32_t* progress, int32_t* second, int32_t* third) override;
    bool __stdcall Pause() override;
    bool __stdcall Resume() override;
    bool __stdcall SetFlags(bool first, bool second) override;

private:
    class Hooks;
    friend class Hooks;

    ~TransmuteComponent();
    // Stops the worker and waits for it, within a bound; false when it had to
    // be left running (it then owns the object).
    bool EndWorker();
    void Run();
    void ConvertTask(int32_t index, const ItemInfo& task, int bitrate);
    I_TransmuteEvent* Sink();
    bool StopRequested();
    void WaitWhilePaused();
    void SetTaskProgress(int32_t value) { taskProgress_.store(value); }

    std::atomic<int32_t> refs_{1};
    std::mutex lock_;
    std::condition_variable wake_;
    I_TransmuteEvent* sink_ = nullptr;
    TransmuteOptions options_{};
    bool flags_[2] = {false, false};
    std::vector<ItemInfo> tasks_;
    std::thread worker_;
    bool started_ = false;
    bool stop_ = false;
    bool paused_ = false;
    bool finished_ = false;     // the worker has handled every task or stopped
    bool abandoned_ = false;    // released while the worker still ran: the worker deletes the object
    int bitrate_ = 0;
    std::atomic<int32_t> taskProgress_{0};
    std::atomic<int32_t> currentTask_{0};
    std::atomic<int32_t> tasksDone_{0};
};

}  // namespace transmute
