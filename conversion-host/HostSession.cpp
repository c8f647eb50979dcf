#include "conversion-host/HostSession.h"

#include "conversion-proxy/protocol/SentMessageWait.h"
#include "framework/PlugCreate.h"
#include "interfaces/TransmuteProtocol.h"

#include <cstring>

using namespace TransmuteProtocol;

namespace {

// How long a sent OnFileInfo, or the hand-shake answer, may take the client
// before the host gives up on it.
constexpr UINT kSendTimeoutMs = 30000;
// How long the main thread waits for a sent event to leave the block before it
// writes a request's answer.
constexpr DWORD kAnswerWaitMs = 5000;

}  // namespace

bool ClientWindowPort::Post(uint32_t message, int32_t task) {
    return ::PostMessageW(client_, message, 0, task) != FALSE;
}

intptr_t ClientWindowPort::Send(uint32_t message, int32_t task) {
    DWORD_PTR result = 0;
    if (!::SendMessageTimeoutW(client_, message, 0, task, SMTO_NORMAL, kSendTimeoutMs, &result)) return 0;
    return static_cast<intptr_t>(result);
}

HostSession::HostSession() : mainThread_(::GetCurrentThreadId()), forwarder_(*this) {}

HostSession::~HostSession() { End(); }

bool HostSession::Handshake(HWND client) {
    if (connected_) return true;  // the proxy asks once; a repeat changes nothing
    client_ = client;
    {
        win::Handle mapping(::OpenFileMappingW(FILE_MAP_ALL_ACCESS, FALSE, kSharedDataName));
        if (!mapping) return false;
        view_ = win::MappedView(mapping.Get(), FILE_MAP_ALL_ACCESS, kSharedDataSize);
        // The view keeps the block alive once the mapping handle is closed.
    }
    if (!view_) return false;
    block_.emplace(view_.As<uint8_t>());

    converter_ = static_cast<I_Transmute*>(CreateModule("Transmute"));
    if (converter_ == nullptr) return false;
    port_ = std::make_unique<ClientWindowPort>(client_);
    courier_ = std::make_unique<transmute::EventCourier>(view_.As<uint8_t>(), *port_);
    courier_->Start();
    converter_->SetEventSink(&forwarder_);
    connected_ = true;
    DWORD_PTR ignored = 0;
    ::SendMessageTimeoutW(client_, kHandshake, 0, reinterpret_cast<LPARAM>(hostWindow_), SMTO_NORMAL, kSendTimeoutMs,
                          &ignored);
    return true;
}

void HostSession::WriteProgressAnswer(const ProgressValues& values) {
    transmute::HostBlock::Answer answer = transmute::HostBlock::Answer::kWait;
    transmute::WaitHandlingSentMessages(
        [&] {
            answer = block_->TryBeginAnswer();
            return answer != transmute::HostBlock::Answer::kWait;
        },
        kAnswerWaitMs);
    if (answer == transmute::HostBlock::Answer::kGuarded || answer == transmute::HostBlock::Answer::kUnguarded)
        std::memcpy(block_->Bytes(), &values, sizeof values);
}

bool HostSession::HandleRequest(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    if (message < kSetOptions || message > kResume) return false;
    *result = 0;
    if (converter_ == nullptr) return true;
    switch (message) {
    case kSetOptions: {
        TransmuteOptions options;
        std::memcpy(&options, block_->Bytes(), sizeof options);
        block_->RequestTaken();
        *result = converter_->SetOptions(options);
        break;
    }
    case kAddTask:
        // The converter reads the task in the block itself and copies it before it returns.
        requestDataOpen_ = true;
        *result = converter_->AddTask(reinterpret_cast<const ItemInfo*>(block_->Bytes()));
        requestDataOpen_ = false;
        block_->RequestTaken();
        break;
    case kGetProgress: {
        block_->RequestTaken();
        ProgressValues values{0, 0, 0};
        *result = converter_->GetProgress(&values.progress, &values.second, &values.third);
        WriteProgressAnswer(values);
        break;
    }
    case kSetFlags:
        converter_->SetFlags(wParam != 0, lParam != 0);
        break;
    default: {
        // Start, Stop, Pause, Resume: no data either way.
        static bool (__stdcall I_Transmute::*const kCommands[])() = {&I_Transmute::Start, &I_Transmute::Stop,
                                                                     &I_Transmute::Pause, &I_Transmute::Resume};
        block_->RequestTaken();
        *result = (converter_->*kCommands[message - kStart])();
        break;
    }
    }
    return true;
}

bool HostSession::Heartbeat() {
    return client_ != nullptr && ::PostMessageW(client_, kHeartbeat, 0, 0) != FALSE;
}

void HostSession::End() {
    // Events raised from now on are not delivered, and a converter thread that
    // waits for OnFileInfo's answer is let go before the converter's Release
    // waits for that thread.
    ending_ = true;
    if (courier_) courier_->Stop();
    if (converter_ != nullptr) {
        I_Transmute* converter = converter_;
        converter_ = nullptr;
        converter->Release();
    }
    block_.reset();
    view_.Reset();
}
