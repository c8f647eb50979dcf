#include "transmute_component.h"

#include <chrono>
#include <cstring>
#include <memory>
#include <string>

#include "bitrate_setting.h"
#include "input_open.h"
#include "framework/PlugRegistry.h"
#include "pipeline.h"
#include "source_open.h"
#include "source_range.h"
#include "win_file_stream.h"

namespace transmute {

namespace {

constexpr int32_t kProgressFull = 10000;
// Stop answers false (ask again) while the worker is still winding down.
constexpr auto kStopWait = std::chrono::milliseconds(100);
// The last Release waits this long for the worker before leaving it behind.
constexpr auto kReleaseWait = std::chrono::seconds(10);

std::wstring Text(const Utf16Unit* field, size_t units) {
    std::wstring s;
    for (size_t i = 0; i < units && field[i] != 0; ++i) s.push_back(static_cast<wchar_t>(field[i]));
    return s;
}

std::string AsciiExtension(const std::wstring& path) {
    std::string narrow;
    for (wchar_t c : path) narrow.push_back(c < 128 ? static_cast<char>(c) : '_');
    return audio::ExtensionOf(narrow);
}

// The output is written beside the destination under this name and renamed
// when complete, so that no truncated file ever stands under the real name.
std::wstring TemporaryName(const std::wstring& destination) { return destination + L".part"; }

}  // namespace

// What the conversion loop asks of the component between chunks of work.
class TransmuteComponent::Hooks final : public audio::ConversionHooks {
public:
    Hooks(TransmuteComponent& owner, const audio::ByteSource& input) : owner_(owner), input_(input) {}
    bool stopRequested() override { return owner_.StopRequested(); }
    void waitWhilePaused() override { owner_.WaitWhilePaused(); }
    void progress(uint64_t done, uint64_t total) override {
        // Unknown length: how far the reader is through the file.
        const uint64_t size = input_.size();
        uint64_t value = total ? done * kProgressFull / total : size ? input_.tell() * kProgressFull / size : 0;
        if (value >= kProgressFull) value = kProgressFull - 1;  // full only once the file is in place
        owner_.SetTaskProgress(static_cast<int32_t>(value));
    }

private:
    TransmuteComponent& owner_;
    const audio::ByteSource& input_;
};

TransmuteComponent::TransmuteComponent() = default;

TransmuteComponent::~TransmuteComponent() = default;

bool TransmuteComponent::EndWorker() {
    std::unique_lock<std::mutex> hold(lock_);
    stop_ = true;
    paused_ = false;
    wake_.notify_all();
    if (!worker_.joinable()) return true;
    if (wake_.wait_for(hold, kReleaseWait, [this] { return finished_; })) {
        hold.unlock();
        worker_.join();
        return true;
    }
    // A worker stuck in an event that can no longer be delivered must not keep
    // the host alive, nor find the object gone when the event returns: it
    // sends nothing more and frees the object itself when it ends.
    sink_ = nullptr;
    abandoned_ = true;
    worker_.detach();
    return false;
}

int32_t __stdcall TransmuteComponent::AddRef() { return ++refs_; }

void __stdcall TransmuteComponent::Release() {
    if (--refs_ == 0 && EndWorker()) delete this;
}

bool __stdcall TransmuteComponent::SetEventSink(I_TransmuteEvent* sink) {
    std::lock_guard<std::mutex> hold(lock_);
    sink_ = sink;
    return true;
}

bool __stdcall TransmuteComponent::SetOptions(TransmuteOptions options) {
    // Kept, but they do not carry the bit rate: that comes from the system settings.
    std::lock_guard<std::mutex> hold(lock_);
    options_ = options;
    return true;
}

bool __stdcall TransmuteComponent::AddTask(const ItemInfo* task) {
    if (!task) return false;
    std::lock_guard<std::mutex> hold(lock_);
    tasks_.push_back(*task);
    return true;
}

bool __stdcall TransmuteComponent::Start() {
    {
        std::lock_guard<std::mutex> hold(lock_);
        if (started_) return true;
    }
    // Read on the caller's thread, where the settings component is normally used.
    const int bitrate = ReadConfiguredBitrate();
    std::lock_guard<std::mutex> hold(lock_);
    if (started_) return true;
    bitrate_ = bitrate;
    started_ = true;
    try {
        worker_ = std::thread([this] { Run(); });
    } catch (...) {
        started_ = false;
        return false;
    }
    return true;
}

bool __stdcall TransmuteComponent::Stop() {
    std::unique_lock<std::mutex> hold(lock_);
    if (!started_) return true;
    stop_ = true;
    paused_ = false;
    wake_.notify_all();
    if (!wake_.wait_for(hold, kStopWait, [this] { return finished_; })) return false;
    hold.unlock();
    if (worker_.joinable()) worker_.join();
    return true;
}

bool __stdcall TransmuteComponent::GetProgress(int32_t* progress, int32_t* second, int32_t* third) {
    if (progress) *progress = taskProgress_.load();
    if (second) *second = currentTask_.load();
    if (third) *third = tasksDone_.load();
    std::lock_guard<std::mutex> hold(lock_);
    return finished_;
}

bool __stdcall TransmuteComponent::Pause() {
    std::lock_guard<std::mutex> hold(lock_);
    if (!started_ || finished_) return false;
    paused_ = true;
    return true;
}

bool __stdcall TransmuteComponent::Resume() {
    {
        std::lock_guard<std::mutex> hold(lock_);
        if (!paused_) return false;
        paused_ = false;
    }
    wake_.notify_all();
    return true;
}

bool __stdcall TransmuteComponent::SetFlags(bool first, bool second) {
    std::lock_guard<std::mutex> hold(lock_);
    flags_[0] = first;
    flags_[1] = second;
    return true;
}

I_TransmuteEvent* TransmuteComponent::Sink() {
    std::lock_guard<std::mutex> hold(lock_);
    return sink_;
}

bool TransmuteComponent::StopRequested() {
    std::lock_guard<std::mutex> hold(lock_);
    return stop_;
}

void TransmuteComponent::WaitWhilePaused() {
    std::unique_lock<std::mutex> hold(lock_);
    wake_.wait(hold, [this] { return !paused_ || stop_; });
}

void TransmuteComponent::Run() {
    for (int32_t index = 0;; ++index) {
        ItemInfo task;
        int bitrate;
        {
            std::lock_guard<std::mutex> hold(lock_);
            if (stop_ || index >= static_cast<int32_t>(tasks_.size())) break;
            task = tasks_[index];
            bitrate = bitrate_;
        }
        currentTask_.store(index);
        taskProgress_.store(0);
        ConvertTask(index, task, bitrate);
        tasksDone_.store(index + 1);
    }
    bool abandoned = false;
    {
        std::lock_guard<std::mutex> hold(lock_);
        finished_ = true;
        abandoned = abandoned_;
    }
    wake_.notify_all();
    if (abandoned) delete this;
}

void TransmuteComponent::ConvertTask(int32_t index, const ItemInfo& task, int bitrate) {
    // Events go out without the lock held: a sink may call back in.
    auto failed = [&](int32_t code) {
        if (I_TransmuteEvent* sink = Sink()) sink->OnFailed(index, code);
    };
    if (I_TransmuteEvent* sink = Sink()) sink->OnInitialization(index);
    const std::wstring sourcePath = Text(task.sourcePath, kItemInfoSourceChars);
    const std::wstring destination = Text(task.destinationPath, kItemInfoDestinationChars);
    if (I_TransmuteEvent* sink = Sink()) sink->OnGettingInfo(index);

    DWORD openError = 0;
    std::unique_ptr<WinFileSource> input = WinFileSource::Open(sourcePath, &openError);
    if (!input || destination.empty()) return failed(kFailedToOpen);
    const WinFileSource& inputRef = *input;
    std::string error;
    std::unique_ptr<audio::PcmSource> source = OpenTaskSource(std::move(input), sourcePath, AsciiExtension(sourcePath), &error);
    if (!source) return failed(kFailedToOpen);

    // The part of the source asked for (both 0: all of it), in 100 ns units.
    const int rate = source->format().sampleRate;
    const uint64_t total = source->totalFrames();
    const uint64_t first = audio::FramesOf100ns(task.rangeStart, rate);
    const uint64_t last = audio::FramesOf100ns(task.rangeEnd, rate);
    if ((total && first >= total) || (last && last <= first)) {
        if (I_TransmuteEvent* sink = Sink()) sink->OnSetPosFailed(index);
        return failed(kFailedToPosition);
    }
    if (first || last) source = std::make_unique<audio::RangeSource>(std::move(source), first, last);

    const int64_t duration = audio::DurationIn100ns(source->totalFrames(), rate);
    if (I_TransmuteEvent* sink = Sink())
        sink->OnFileInfo(index, static_cast<int32_t>(duration & 0xFFFFFFFF), static_cast<int32_t>(duration >> 32));
    if (I_TransmuteEvent* sink = Sink()) {
        const std::wstring text = sourcePath.substr(0, 259);
        sink->OnFileStart(index, text.c_str(), bitrate, audio::kOutputRate, 2, 0);
    }

    const std::wstring temporary = TemporaryName(destination);
    std::unique_ptr<WinFileSink> output = WinFileSink::Create(temporary);
    if (!output) return failed(kFailedToWrite);
    Hooks hooks(*this, inputRef);
    audio::ConversionSettings settings;
    settings.bitrateKbps = bitrate;
    const audio::ConversionResult result = audio::Convert(*source, *output, settings, &hooks, &error);
    const bool closed = output->Close();
    if (result == audio::ConversionResult::Done && closed &&
        ::MoveFileExW(temporary.c_str(), destination.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_COPY_ALLOWED)) {
        taskProgress_.store(kProgressFull);
        return;
    }
    ::DeleteFileW(temporary.c_str());
    switch (result) {
        case audio::ConversionResult::Stopped: return;
        case audio::ConversionResult::SourceFailed: return failed(kFailedToDecode);
        default: return failed(kFailedToWrite);
    }
}

}  // namespace transmute

namespace {
I_Plug* CreateTransmute() { return new transmute::TransmuteComponent(); }
PlugStandard::AutoReg s_reg("Transmute", &CreateTransmute);
}  // namespace
