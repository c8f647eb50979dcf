// The conversion host's program-wide state, set once and kept for its whole
// run: the client window, the shared block, the converter, and the courier
// that carries the converter's events to the client.
#pragma once

#include "conversion-host/EventCourier.h"
#include "conversion-host/TransmuteEvent.h"
#include "interfaces/I_Transmute.h"
#include "win/Handle.h"

#include <windows.h>

#include <atomic>
#include <memory>
#include <optional>

// The courier's way to the client window.
class ClientWindowPort final : public transmute::CourierPort {
public:
    explicit ClientWindowPort(HWND client) : client_(client) {}
    bool Post(uint32_t message, int32_t task) override;
    intptr_t Send(uint32_t message, int32_t task) override;
    bool ClientAlive() override { return ::IsWindow(client_) != FALSE; }

private:
    HWND client_;
};

class HostSession {
public:
    HostSession();
    ~HostSession();
    HostSession(const HostSession&) = delete;
    HostSession& operator=(const HostSession&) = delete;

    void SetHostWindow(HWND window) { hostWindow_ = window; }

    // The hand-shake request from the proxy, with its client window. False
    // when the host cannot serve (no block, no converter) and must end.
    bool Handshake(HWND client);

    // Requests 1026 to 1033 to the host window; false for any other message.
    bool HandleRequest(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);

    // A heartbeat tick: false when the client cannot be reached and the host must end.
    bool Heartbeat();

    // After the message loop: the converter is released, the courier stopped
    // and the block unmapped, in this order.
    void End();

    // For the forwarder.
    transmute::EventCourier* Courier() { return ending_ ? nullptr : courier_.get(); }
    bool OnMainThread() const { return ::GetCurrentThreadId() == mainThread_; }
    // True while the converter may still read a request's data in the block.
    bool RequestDataOpen() const { return requestDataOpen_; }

private:
    void WriteProgressAnswer(const ProgressValues& values);

    const DWORD mainThread_;
    HWND hostWindow_ = nullptr;
    HWND client_ = nullptr;
    win::MappedView view_;
    std::optional<transmute::HostBlock> block_;
    std::unique_ptr<ClientWindowPort> port_;
    std::unique_ptr<transmute::EventCourier> courier_;
    TransmuteEvent forwarder_;
    I_Transmute* converter_ = nullptr;
    bool connected_ = false;
    bool requestDataOpen_ = false;
    std::atomic<bool> ending_{false};
};
