// A conversion proxy that records what it is asked, for the job's tests.
#pragma once

#include "interfaces/I_TransmuteCmd.h"

#include <cstdint>
#include <vector>

namespace uitest {

struct RecordingProxy : I_TransmuteCmd {
    std::vector<uint32_t> messages;
    int releases = 0;
    bool __stdcall InitInstance() override { return true; }
    int32_t __stdcall AddRef() override { return 1; }
    // Owned by the test: a release is counted, nothing is freed.
    void __stdcall Release() override { ++releases; }
    bool __stdcall SelfTest() override { return false; }
    bool __stdcall SetEventSink(I_TransmuteEvent*) override { return false; }
    bool __stdcall SetOptions(TransmuteOptions) override { return false; }
    bool __stdcall AddTask(const ItemInfo*) override { return false; }
    bool __stdcall Start() override { return false; }
    bool __stdcall Stop() override { return false; }
    bool __stdcall GetProgress(int32_t*, int32_t*, int32_t*) override { return false; }
    bool __stdcall Pause() override { return false; }
    bool __stdcall Resume() override { return false; }
    bool __stdcall SetFlags(bool, bool) override { return false; }
    // The real proxy answers 1 for everything but the event messages; 1034 stands for one of those.
    uint8_t __stdcall HandleMessage(uint32_t message, uint32_t, int32_t) override {
        messages.push_back(message);
        return message == 1034 ? 0 : 1;
    }
    bool __stdcall Connect(HWND__*) override { return false; }
};

}  // namespace uitest
