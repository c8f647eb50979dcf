// The burning component: the system's only access to the disc recorders.
// Every operation returns at once; the runner's threads fill the fields, and
// one re-entrant lock guards all of them.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "burner/Redirect.h"
#include "interfaces/I_Discwright.h"

namespace burner {

// The tools and the command file below the module folder.
enum class ToolKind : int { GivenPath = -1, Cdrecord = 0, Mkisofs = 1, Shell = 2, CommandFile = 3 };

// The path of a tool (or of `given` for GivenPath), in Windows form or in
// the cygwin form that the tools take.
std::wstring ToolPath(ToolKind kind, bool windowsForm, const std::wstring& given = std::wstring());

class Discwright final : public I_Discwright, public I_RedirectOut {
public:
    Discwright();

    bool __stdcall InitInstance() override;
    int32_t __stdcall AddRef() override;
    void __stdcall Release() override;
    bool __stdcall RunTestProgram() override;
    int32_t __stdcall IsBusy() override;
    bool __stdcall Stop() override;
    int32_t __stdcall ScanBus() override;
    bool __stdcall GetDevices(DeviceInfo* devices) override;
    bool __stdcall GetDiscInfo(const wchar_t* address, CDROMInfo* info) override;
    bool __stdcall Burn(const wchar_t* folder, const wchar_t* address, const wchar_t* volumeLabel, int32_t speed,
                        int32_t eject) override;
    bool __stdcall GetProgress(float* percent) override;
    bool __stdcall Eject(const wchar_t* address) override;

    void __stdcall OnStarted(const wchar_t* commandLine) override;
    void __stdcall OnOutput(const wchar_t* text) override;
    void __stdcall OnErrorOutput(const wchar_t* text) override;
    void __stdcall OnEnded() override;

private:
    enum Operation : int32_t { kIdle = 0, kBusScan = 1, kDiscQuery = 2, kBurn = 3 };
    enum InfoStep : int32_t { kNoQuery = 0, kCapabilitiesRun = 1, kMediumRun = 2 };
    enum BurnStep : int32_t { kNoBurn = 0, kSizeRun = 1, kWritingRun = 2, kWritingDone = 3 };

    ~Discwright();

    bool StartHidden(const std::wstring& commandLine);
    bool StartQueryRun();
    void StartWritingRun();
    void FailBurn();
    void ApplyPercent(const std::wstring& chunk);
    void FinishBusScan();
    void EndStoppedRun();
    void StopRunnerUnlocked(std::unique_lock<std::recursive_mutex>& held);
    bool LastRunFailed() const;

    std::atomic<int32_t> refCount_{1};
    std::unique_ptr<CMyRedirect> runner_;
    std::wstring outputBuffer_;
    std::wstring pipelineText_;  // the burn pipeline, later the five-character progress text
    int32_t deviceCount_ = 0;
    int32_t resultReady_ = 0;
    std::vector<DeviceInfo> devices_;
    CDROMInfo discInfo_{};
    Utf16Unit savedAddress_[kDeviceAddressChars] = {};
    float progress_ = 0.0f;
    int32_t imageSectors_ = 0;
    int32_t operation_ = kIdle;
    int32_t infoStep_ = kNoQuery;
    int32_t burnStep_ = kNoBurn;
    // A stop or the destruction is under way: the end of the stopped child
    // ends its operation instead of starting the next run.
    bool stopping_ = false;
    // An eject run is being served; operations wait for it to end.
    bool ejectRunning_ = false;

    mutable std::recursive_mutex lock_;
};

}  // namespace burner
