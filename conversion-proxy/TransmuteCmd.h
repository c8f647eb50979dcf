// The conversion proxy: an I_TransmuteCmd in the caller's process whose
// converter runs in a host process of its own (TransmuteExe.exe). Every call
// becomes a window message to the host's hidden window with its data in the
// shared block; the host's event messages, which the caller's window hands to
// HandleMessage, become calls on the caller's event sink.
#pragma once

#include "conversion-proxy/protocol/ClientBlock.h"
#include "interfaces/I_TransmuteCmd.h"
#include "win/Handle.h"

#include <windows.h>

#include <cstdint>
#include <optional>

class TransmuteCmd final : public I_TransmuteCmd {
public:
    TransmuteCmd() = default;
    TransmuteCmd(const TransmuteCmd&) = delete;
    TransmuteCmd& operator=(const TransmuteCmd&) = delete;

    // I_Plug
    bool __stdcall InitInstance() override;
    int32_t __stdcall AddRef() override { return ++refs_; }
    void __stdcall Release() override;

    // I_Transmute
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

    // I_TransmuteCmd
    uint8_t __stdcall HandleMessage(uint32_t message, uint32_t wParam, int32_t lParam) override;
    bool __stdcall Connect(HWND__* clientWindow) override;

private:
    class RequestScope;

    ~TransmuteCmd() = default;

    // Sends one request with its data (copied to the block first) and reads
    // its answer from the block afterwards; false also when nothing was sent.
    bool Request(uint32_t message, const void* data = nullptr, size_t size = 0, ProgressValues* answer = nullptr);
    // Sends one request to the host window and returns its answer; 0 when it
    // could not be delivered or the host did not answer in time.
    LRESULT SendRequest(uint32_t message);
    bool TakePostedData(uint32_t message, transmute::PostedEventData* data);
    bool Listening() const { return sink_ != nullptr && !releasing_; }
    // True once the host process has ended: nobody gives back a block it held.
    bool HostEnded() const;
    void EndHost(DWORD waitMs);
    // The host is stuck: it is ended, and nothing is sent to it any more.
    void AbandonHost();

    int32_t refs_ = 1;
    win::Handle mapping_;         // open until the host's hand-shake answer
    DWORD hostThreadId_ = 0;
    win::MappedView view_;        // the block, from InitInstance to the last Release
    std::optional<transmute::ClientBlock> block_;
    HWND hostWindow_ = nullptr;   // known from the hand-shake answer on
    I_TransmuteEvent* sink_ = nullptr;  // not owned
    bool handshakePosted_ = false;
    win::Handle process_;         // the host process
    bool gaveUpHost_ = false;     // a bound was reached: the host was ended
    bool releasing_ = false;      // inside the last Release: events are not passed on
    int depth_ = 0;               // requests and sent events in progress on this thread
};
