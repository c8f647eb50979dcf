#include "conversion-proxy/TransmuteCmd.h"

#include "conversion-proxy/protocol/SentMessageWait.h"
#include "conversion-proxy/protocol/TimingOverride.h"
#include "framework/ModuleFolder.h"
#include "framework/PlugRegistry.h"
#include "interfaces/TransmuteProtocol.h"

#include <cstring>
#include <string>

using namespace TransmuteProtocol;
using transmute::ClientBlock;
using transmute::PostedEventData;

namespace {

// How long Connect keeps posting the hand-shake to a host thread that has no
// message queue yet; a host that still has none is stuck and is ended.
constexpr DWORD kConnectBoundMs = 10000;
// How long the last Release waits for the host to end after its WM_QUIT. A host
// that missed the WM_QUIT (no queue yet) ends at its first heartbeat, so the
// bound leaves room for one heartbeat after a slow start; then it is ended.
constexpr DWORD kReleaseBoundMs = 2 * kHeartbeatIntervalMs;
// How long one request may keep the host busy. A host that takes longer is
// stuck; answering later, it would act on a block this end has given back, so
// it is ended instead.
constexpr DWORD kRequestBoundMs = 30000;
// How long a host that is being ended may take to go.
constexpr DWORD kTerminateWaitMs = 5000;
// How long a request waits for the host to finish with an event's data.
constexpr DWORD kBlockWaitMs = 5000;
// How long the handling of a posted event waits for the host to mark the data
// of the event it has just posted.
constexpr DWORD kPostedMarkWaitMs = 2000;

constexpr size_t kMaxProgramPath = 259;

}  // namespace

// Holds the block for one request, unless the thread is already inside a
// request or a sent event (a sink call made from there): the block is then
// held by that outer call, and waiting for it here would wait on ourselves.
class TransmuteCmd::RequestScope {
public:
    explicit RequestScope(TransmuteCmd& proxy) : proxy_(proxy), nested_(proxy.depth_ > 0) {
        if (!nested_) {
            ClientBlock::Step step = ClientBlock::Step::kWait;
            transmute::WaitHandlingSentMessages(
                [&] {
                    step = proxy_.block_->TryBeginRequest();
                    return step != ClientBlock::Step::kWait || proxy_.HostEnded();
                },
                kBlockWaitMs);
            held_ = step == ClientBlock::Step::kDone;
        }
        ++proxy_.depth_;
    }
    ~RequestScope() {
        --proxy_.depth_;
        if (held_) {
            transmute::WaitHandlingSentMessages(
                [this] { return proxy_.block_->TryEndRequest() != ClientBlock::Step::kWait || proxy_.HostEnded(); },
                kBlockWaitMs);
        }
    }
    RequestScope(const RequestScope&) = delete;
    RequestScope& operator=(const RequestScope&) = delete;

    bool MayUseBlock() const { return held_ || nested_; }

private:
    TransmuteCmd& proxy_;
    bool nested_;
    bool held_ = false;
};

bool __stdcall TransmuteCmd::InitInstance() {
    // Only one host may run at a time.
    if (::FindWindowW(kHostWindowClass, nullptr) != nullptr) return false;
    handshakePosted_ = false;
    hostWindow_ = nullptr;
    sink_ = nullptr;

    ::SetLastError(ERROR_SUCCESS);
    mapping_.Reset(::CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, kSharedDataSize,
                                        kSharedDataName));
    if (!mapping_) return false;
    // A block that already exists belongs to another proxy or to a host that
    // has not ended yet; sharing it would mix two conversions' data.
    if (::GetLastError() == ERROR_ALREADY_EXISTS) return false;
    view_ = win::MappedView(mapping_.Get(), FILE_MAP_ALL_ACCESS, kSharedDataSize);
    if (!view_) return false;
    block_.emplace(view_.As<uint8_t>());
    block_->Reset();

    const std::wstring program = ModuleFolder() + kHostProgramFile;
    if (program.size() > kMaxProgramPath) return false;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    if (!::CreateProcessW(program.c_str(), nullptr, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info))
        return false;
    process_.Reset(info.hProcess);
    ::CloseHandle(info.hThread);
    hostThreadId_ = info.dwThreadId;
    return true;
}

bool TransmuteCmd::HostEnded() const { return ::WaitForSingleObject(process_.Get(), 0) != WAIT_TIMEOUT; }

void TransmuteCmd::EndHost(DWORD waitMs) {
    if (!transmute::WaitForObjectHandlingSentMessages(process_.Get(), waitMs)) {
        ::TerminateProcess(process_.Get(), 1);
        ::WaitForSingleObject(process_.Get(), kTerminateWaitMs);
    }
}

void TransmuteCmd::AbandonHost() {
    gaveUpHost_ = true;
    hostWindow_ = nullptr;
    ::TerminateProcess(process_.Get(), 1);
    ::WaitForSingleObject(process_.Get(), kTerminateWaitMs);
}

void __stdcall TransmuteCmd::Release() {
    if (--refs_ != 0) return;
    releasing_ = true;
    if (block_) block_->Close();
    if (process_) {
        ::PostThreadMessageW(hostThreadId_, WM_QUIT, 0, 0);
        // Sent messages are let in while waiting, so a host inside a send to
        // this thread (OnFileInfo) is not left hanging and can end.
        EndHost(transmute::TimingMs(transmute::kReleaseBoundOverride, kReleaseBoundMs));
        process_.Reset();
    }
    block_.reset();
    view_.Reset();
    mapping_.Reset();
    delete this;
}

bool __stdcall TransmuteCmd::SetEventSink(I_TransmuteEvent* sink) {
    sink_ = sink;
    return true;
}

bool TransmuteCmd::Request(uint32_t message, const void* data, size_t size, ProgressValues* answer) {
    RequestScope scope(*this);
    LRESULT result = 0;
    if (scope.MayUseBlock()) {
        if (data != nullptr) std::memcpy(block_->Bytes(), data, size);
        if (hostWindow_ != nullptr) result = SendRequest(message);
    }
    if (answer != nullptr) std::memcpy(answer, block_->Bytes(), sizeof *answer);
    return result != 0;
}

LRESULT TransmuteCmd::SendRequest(uint32_t message) {
    // Like SendMessage, the wait takes the messages the host sends meanwhile (OnFileInfo).
    DWORD_PTR result = 0;
    if (::SendMessageTimeoutW(hostWindow_, message, 0, 0, SMTO_NORMAL,
                              transmute::TimingMs(transmute::kRequestBoundOverride, kRequestBoundMs), &result))
        return static_cast<LRESULT>(result);
    // A send to a window that is gone fails too; one whose window still exists timed out.
    if (::IsWindow(hostWindow_)) AbandonHost();
    return 0;
}

bool __stdcall TransmuteCmd::SetOptions(TransmuteOptions options) {
    return Request(kSetOptions, &options, sizeof options);
}

bool __stdcall TransmuteCmd::AddTask(const ItemInfo* task) {
    if (task == nullptr) return false;
    return Request(kAddTask, task, sizeof *task);
}

bool __stdcall TransmuteCmd::Start() { return Request(kStart); }
bool __stdcall TransmuteCmd::Stop() { return Request(kStop); }
bool __stdcall TransmuteCmd::Pause() { return Request(kPause); }
bool __stdcall TransmuteCmd::Resume() { return Request(kResume); }

bool __stdcall TransmuteCmd::GetProgress(int32_t* progress, int32_t* second, int32_t* third) {
    ProgressValues values{};
    const bool finished = Request(kGetProgress, nullptr, 0, &values);
    if (progress != nullptr) *progress = values.progress;
    if (second != nullptr) *second = values.second;
    if (third != nullptr) *third = values.third;
    return finished;
}

bool __stdcall TransmuteCmd::SetFlags(bool first, bool second) {
    // Callers built with other tools pass each flag as one byte of a stack
    // slot; the byte itself travels, whatever its value.
    uint8_t firstByte = 0, secondByte = 0;
    std::memcpy(&firstByte, &first, 1);
    std::memcpy(&secondByte, &second, 1);
    if (hostWindow_ == nullptr) return false;
    return ::PostMessageW(hostWindow_, kSetFlags, firstByte, secondByte) != FALSE;
}

bool TransmuteCmd::TakePostedData(uint32_t message, PostedEventData* data) {
    ClientBlock::Take take = ClientBlock::Take::kMissing;
    // The host marks an event's data right after posting it; this waits out
    // that moment only.
    transmute::WaitHandlingSentMessages(
        [&] {
            take = block_->TryTakePosted(message, data);
            return take != ClientBlock::Take::kWait || HostEnded();
        },
        kPostedMarkWaitMs);
    return take == ClientBlock::Take::kTaken;
}

uint8_t __stdcall TransmuteCmd::HandleMessage(uint32_t message, uint32_t wParam, int32_t lParam) {
    switch (message) {
    case kGettingInfo:
    case kSetPosFailed:
    case kInitialization:
        if (!Listening()) return 0;
        if (message == kGettingInfo) sink_->OnGettingInfo(lParam);
        if (message == kSetPosFailed) sink_->OnSetPosFailed(lParam);
        if (message == kInitialization) sink_->OnInitialization(lParam);
        return 1;
    case kFileInfo: {
        if (!Listening() || !block_) return 0;
        FileInfoValues values;
        std::memcpy(&values, block_->Bytes(), sizeof values);
        ++depth_;
        const bool answer = sink_->OnFileInfo(lParam, values.low, values.high);
        --depth_;
        return answer ? 1 : 0;
    }
    case kFileStart:
    case kFailed:
    case kNotify: {
        // The data is consumed even when nobody listens, so the host may write the block again.
        PostedEventData data;
        const bool haveData = block_ && TakePostedData(message, &data);
        if (!Listening()) return 0;
        if (!haveData) return 1;
        if (message == kFileStart) {
            const FileStartRecord& record = data.record;
            sink_->OnFileStart(lParam, record.text, record.value1, record.value2, record.value3, record.value4);
        } else if (message == kFailed) {
            sink_->OnFailed(lParam, data.Value());
        } else {
            sink_->OnNotify(lParam, data.Value());
        }
        return 1;
    }
    case kHandshake: {
        // Only this proxy's own host may answer: its window belongs to the
        // host's main thread.
        HWND window = reinterpret_cast<HWND>(static_cast<intptr_t>(lParam));
        if (hostWindow_ == nullptr && !releasing_ && window != nullptr &&
            ::GetWindowThreadProcessId(window, nullptr) == hostThreadId_) {
            hostWindow_ = window;
            mapping_.Reset();  // the two views keep the block alive
        }
        return 1;
    }
    default:
        return 1;
    }
}

bool __stdcall TransmuteCmd::Connect(HWND__* clientWindow) {
    if (!handshakePosted_ && !gaveUpHost_ && process_) {
        const DWORD bound = transmute::TimingMs(transmute::kConnectBoundOverride, kConnectBoundMs);
        const DWORD start = ::GetTickCount();
        for (;;) {
            if (::PostThreadMessageW(hostThreadId_, kHandshake, 0, reinterpret_cast<LPARAM>(clientWindow))) {
                handshakePosted_ = true;
                break;
            }
            // A post fails while the host thread has no message queue yet.
            if (::WaitForSingleObject(process_.Get(), kHandshakeRetryMs) == WAIT_OBJECT_0) break;
            if (::GetTickCount() - start >= bound) {
                AbandonHost();
                break;
            }
        }
    }
    return hostWindow_ != nullptr;
}

namespace {

I_Plug* CreateTransmuteCmd() { return new TransmuteCmd; }

PlugStandard::AutoReg s_registration("TransmuteCmd", &CreateTransmuteCmd);

}  // namespace
