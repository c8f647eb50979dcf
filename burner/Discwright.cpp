#include "burner/Discwright.h"

#include <windows.h>

#include <new>

#include "burner/BurnCommandLines.h"
#include "burner/DriveList.h"
#include "burner/HiddenProcess.h"
#include "burner/DriveLetterMatch.h"
#include "burner/RecorderOutputParsers.h"
#include "framework/ModuleFolder.h"
#include "framework/PlugRegistry.h"
#include "win/AnsiText.h"
#include "win/Handle.h"

namespace burner {

namespace {

using Lock = std::lock_guard<std::recursive_mutex>;

// The warm-up program runs cdrecord once and waits for it; a hung tool must
// not hold the caller forever, so the wait has a (generous) bound.
constexpr DWORD kWarmUpLimitMs = 150 * 1000;

std::u16string U16(const std::wstring& text) { return std::u16string(text.begin(), text.end()); }
std::wstring Wide(const std::u16string& text) { return std::wstring(text.begin(), text.end()); }
std::wstring Wide(const wchar_t* text) { return text ? std::wstring(text) : std::wstring(); }

// Whether the text goes through the thread's ANSI code page unchanged: a
// character the code page lacks would otherwise become a look-alike (or "?")
// and name a folder or label that does not exist.
bool FitsCommandFile(const std::wstring& text) {
    if (text.empty()) return true;
    BOOL usedDefault = FALSE;
    const int size = ::WideCharToMultiByte(CP_THREAD_ACP, WC_NO_BEST_FIT_CHARS, text.data(),
                                           static_cast<int>(text.size()), nullptr, 0, nullptr, &usedDefault);
    return size > 0 && !usedDefault;
}

// The command file's bytes: the text in the thread's ANSI code page, line
// feeds as a text-mode write makes them, and one NUL byte after it.
std::string CommandFileBytes(const std::wstring& text) {
    std::string bytes;
    for (char c : win::AnsiFromWide(text, CP_THREAD_ACP)) {
        if (c == '\n') bytes.push_back('\r');
        bytes.push_back(c);
    }
    bytes.push_back('\0');
    return bytes;
}

bool WriteWholeFile(const std::wstring& path, const std::string& bytes) {
    win::Handle file(::CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                                   FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return false;
    DWORD written = 0;
    return ::WriteFile(file.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
           written == bytes.size();
}

I_Plug* CreateDiscwright() { return static_cast<I_Discwright*>(new (std::nothrow) Discwright); }

PlugStandard::AutoReg s_registration("Discwright", &CreateDiscwright);

}  // namespace

std::wstring ToolPath(ToolKind kind, bool windowsForm, const std::wstring& given) {
    std::wstring path;
    switch (kind) {
        case ToolKind::Cdrecord: path = ModuleFolder() + L"sys\\soft\\Sonorbay\\Discwright\\cdrecord.exe"; break;
        case ToolKind::Mkisofs: path = ModuleFolder() + L"sys\\soft\\Sonorbay\\Discwright\\mkisofs.exe"; break;
        case ToolKind::Shell: path = ModuleFolder() + L"sys\\soft\\Sonorbay\\Discwright\\sh.exe"; break;
        case ToolKind::CommandFile: path = ModuleFolder() + L"sys\\soft\\Sonorbay\\cmd.cdr"; break;
        case ToolKind::GivenPath: path = given; break;
    }
    if (path.size() >= MAX_PATH) path.resize(MAX_PATH - 1);  // what a 260-unit buffer holds
    return windowsForm ? path : Wide(CygwinForm(U16(path)));
}

Discwright::Discwright() = default;

Discwright::~Discwright() {
    {
        Lock held(lock_);
        stopping_ = true;  // the end of a child stopped now starts no further run
    }
    // Never under the lock: the runner's threads take it in their callbacks.
    runner_.reset();
}

bool __stdcall Discwright::InitInstance() {
    try {
        Lock held(lock_);
        if (!runner_) runner_.reset(new CMyRedirect(this));
        operation_ = kIdle;
        resultReady_ = 0;
        infoStep_ = kNoQuery;
        burnStep_ = kNoBurn;
        imageSectors_ = 0;
        return true;
    } catch (...) {
        return false;
    }
}

int32_t __stdcall Discwright::AddRef() { return ++refCount_; }

void __stdcall Discwright::Release() {
    if (--refCount_ == 0) delete this;
}

bool __stdcall Discwright::RunTestProgram() {
    try {
        return RunHiddenAndWait(L"\"" + ModuleFolder() + L"DiscwrightTest.exe\"", kWarmUpLimitMs);
    } catch (...) {
        return false;
    }
}

int32_t __stdcall Discwright::IsBusy() {
    Lock held(lock_);
    return operation_ != kIdle ? 1 : 0;
}

bool __stdcall Discwright::Stop() {
    std::unique_lock<std::recursive_mutex> held(lock_);
    StopRunnerUnlocked(held);
    return true;
}

void Discwright::StopRunnerUnlocked(std::unique_lock<std::recursive_mutex>& held) {
    if (!runner_) return;
    stopping_ = true;
    held.unlock();
    runner_->StopChild();
    held.lock();
    stopping_ = false;
}

bool Discwright::StartHidden(const std::wstring& commandLine) {
    if (!runner_) return false;
    outputBuffer_ = commandLine;
    const std::wstring line = outputBuffer_;  // OnStarted empties the buffer
    return runner_->StartChild(line.c_str(), 0) == 1;
}

bool Discwright::LastRunFailed() const {
    DWORD code = 0;
    return runner_ && runner_->LastExitCode(&code) && code != 0;
}

int32_t __stdcall Discwright::ScanBus() {
    try {
        Lock held(lock_);
        if (operation_ == kBusScan) return resultReady_ ? deviceCount_ : -1;
        if (operation_ != kIdle) return -2;
        if (ejectRunning_) return -1;  // the scan starts once the tray has been opened
        operation_ = kBusScan;
        deviceCount_ = -1;
        resultReady_ = 0;
        if (StartHidden(Wide(BusScanCommandLine(U16(ToolPath(ToolKind::Cdrecord, true)))))) return -1;
        operation_ = kIdle;
        return -2;
    } catch (...) {
        return -2;
    }
}

bool __stdcall Discwright::GetDevices(DeviceInfo* devices) {
    try {
        Lock held(lock_);
        if (operation_ != kBusScan || deviceCount_ == -1) return true;
        std::vector<DeviceInfo> found = devices_;
        AssignDriveLetters(found, ListCdDrives());
        if (devices != nullptr) {
            for (size_t i = 0; i < found.size(); ++i) devices[i] = found[i];
        }
        devices_.clear();
        operation_ = kIdle;
        return true;
    } catch (...) {
        return true;
    }
}

bool Discwright::StartQueryRun() {
    const std::u16string cdrecord = U16(ToolPath(ToolKind::Cdrecord, true));
    const std::u16string address = FieldText(savedAddress_);
    if (infoStep_ == kNoQuery) {
        infoStep_ = kCapabilitiesRun;
        if (StartHidden(Wide(CapabilitiesCommandLine(cdrecord, address)))) return true;
        infoStep_ = kNoQuery;  // the next query starts from its first run again
        return false;
    }
    infoStep_ = kMediumRun;
    return StartHidden(Wide(MediumCommandLine(cdrecord, address)));
}

bool __stdcall Discwright::GetDiscInfo(const wchar_t* address, CDROMInfo* info) {
    try {
        Lock held(lock_);
        if (operation_ == kDiscQuery) {
            if (resultReady_ != 1 || infoStep_ != kMediumRun) return false;
            if (info != nullptr) *info = discInfo_;
            infoStep_ = kNoQuery;
            operation_ = kIdle;
            return true;
        }
        if (operation_ != kIdle) return true;
        if (ejectRunning_) return false;  // the query starts once the tray has been opened
        operation_ = kDiscQuery;
        resultReady_ = 0;
        infoStep_ = kNoQuery;
        // A query stopped before its capabilities run was parsed hands this
        // out: it must not be the record of the drive asked about before.
        discInfo_ = CDROMInfo{};
        CopyToField(savedAddress_, address);
        if (StartQueryRun()) return false;
        operation_ = kIdle;
        return true;
    } catch (...) {
        return true;
    }
}

bool __stdcall Discwright::Burn(const wchar_t* folder, const wchar_t* address, const wchar_t* volumeLabel, int32_t speed,
                                int32_t eject) {
    try {
        std::unique_lock<std::recursive_mutex> held(lock_);
        if (operation_ != kIdle || folder == nullptr || *folder == L'\0') return false;
        if (ejectRunning_) {
            // A burn cannot wait by polling: the eject run gives way to it.
            StopRunnerUnlocked(held);
            ejectRunning_ = false;
            if (operation_ != kIdle) return false;
        }
        operation_ = kBurn;
        BurnPipelineRequest request;
        request.mkisofsCygwin = U16(ToolPath(ToolKind::Mkisofs, false));
        request.cdrecordCygwin = U16(ToolPath(ToolKind::Cdrecord, false));
        request.folderCygwin = U16(ToolPath(ToolKind::GivenPath, false, folder));
        request.address = U16(Wide(address));
        request.volumeLabel = U16(Wide(volumeLabel));
        request.speed = speed;
        request.eject = eject;
        pipelineText_ = Wide(BurnPipeline(request));
        // Refused before anything runs, rather than burning with an altered path or label.
        if (!FitsCommandFile(pipelineText_)) {
            operation_ = kIdle;
            return false;
        }
        imageSectors_ = 0;
        const std::wstring sizeLine =
            Wide(ImageSizeCommandLine(U16(ToolPath(ToolKind::Mkisofs, true)), request.folderCygwin));
        if (!StartHidden(sizeLine)) {
            operation_ = kIdle;
            return false;
        }
        burnStep_ = kSizeRun;
        progress_ = 0.0f;
        return true;
    } catch (...) {
        operation_ = kIdle;
        return false;
    }
}

void Discwright::FailBurn() {
    operation_ = kBurn;
    burnStep_ = kWritingDone;
    progress_ = -1.0f;
}

// The second step of a burn, at the end of the size run (on the watcher).
void Discwright::StartWritingRun() {
    operation_ = kBurn;
    const std::wstring pipeline = Wide(WithImageSize(U16(pipelineText_), imageSectors_));
    const std::wstring commandFile = ToolPath(ToolKind::CommandFile, true);
    if (!WriteWholeFile(commandFile, CommandFileBytes(pipeline))) return FailBurn();
    if (!StartHidden(Wide(ShellCommandLine(U16(ToolPath(ToolKind::Shell, true)), U16(commandFile))))) return FailBurn();
    burnStep_ = kWritingRun;
    progress_ = 0.0f;
}

bool __stdcall Discwright::GetProgress(float* percent) {
    Lock held(lock_);
    if (burnStep_ == kWritingDone) {
        if (percent != nullptr) *percent = progress_ < 0.0f ? progress_ : 100.0f;
        operation_ = kIdle;
        burnStep_ = kNoBurn;
        return false;
    }
    if (burnStep_ == kSizeRun || burnStep_ == kWritingRun) {
        if (percent != nullptr) *percent = progress_;
        return true;
    }
    return false;
}

bool __stdcall Discwright::Eject(const wchar_t* address) {
    try {
        Lock held(lock_);
        // The runner serves one child at a time: an operation or an eject
        // under way keeps it.
        if (operation_ != kIdle || ejectRunning_) return false;
        ejectRunning_ = StartHidden(Wide(EjectCommandLine(U16(ToolPath(ToolKind::Cdrecord, true)), U16(Wide(address)))));
        return ejectRunning_;
    } catch (...) {
        return false;
    }
}

void __stdcall Discwright::OnStarted(const wchar_t*) {
    Lock held(lock_);
    outputBuffer_.clear();
}

void Discwright::ApplyPercent(const std::wstring& chunk) {
    const PercentReading reading = ReadPercent(U16(chunk));
    if (!reading.found) return;
    pipelineText_ = Wide(reading.text);
    progress_ = reading.value;
}

void __stdcall Discwright::OnOutput(const wchar_t* text) {
    try {
        Lock held(lock_);
        const std::wstring chunk = Wide(text);
        if (operation_ == kBusScan || operation_ == kDiscQuery) {
            outputBuffer_ += chunk;
        } else if (operation_ == kBurn && burnStep_ == kSizeRun) {
            imageSectors_ = ParseSectorCount(U16(chunk));
        } else if (operation_ == kBurn && burnStep_ == kWritingRun) {
            outputBuffer_ = chunk;
            ApplyPercent(chunk);
        }
    } catch (...) {
    }
}

void __stdcall Discwright::OnErrorOutput(const wchar_t* text) {
    try {
        Lock held(lock_);
        if (operation_ != kBurn || burnStep_ != kWritingRun) return;
        const std::wstring chunk = Wide(text);
        ApplyPercent(chunk);
        if (progress_ == 0.0f && chunk.find(L"Cannot") != std::wstring::npos) progress_ = -1.0f;
    } catch (...) {
    }
}

void Discwright::FinishBusScan() {
    devices_ = ParseBusScan(U16(outputBuffer_));
    deviceCount_ = static_cast<int32_t>(devices_.size());
    resultReady_ = 1;
}

// A stopped child ends its operation: a scan keeps what it had printed, a
// query hands out what its finished runs found, a burn has failed.
void Discwright::EndStoppedRun() {
    switch (operation_) {
        case kBusScan:
            FinishBusScan();
            break;
        case kDiscQuery:
            infoStep_ = kMediumRun;
            resultReady_ = 1;
            break;
        case kBurn:
            FailBurn();
            break;
        default:
            break;
    }
}

void __stdcall Discwright::OnEnded() {
    try {
        Lock held(lock_);
        if (ejectRunning_) {
            ejectRunning_ = false;  // only an idle component ejects, so this is the eject's end
            return;
        }
        if (stopping_) return EndStoppedRun();
        switch (operation_) {
            case kBusScan:
                FinishBusScan();
                break;
            case kDiscQuery:
                if (infoStep_ == kCapabilitiesRun) {
                    discInfo_ = ParseCapabilities(U16(outputBuffer_));
                    if (!StartQueryRun()) {
                        // No medium run: the query ends with what the drive's capabilities gave.
                        infoStep_ = kMediumRun;
                        resultReady_ = 1;
                    }
                } else if (infoStep_ == kMediumRun) {
                    discInfo_.discComplete = ParseDiscComplete(U16(outputBuffer_));
                    resultReady_ = 1;
                }
                break;
            case kBurn:
                if (burnStep_ == kSizeRun) {
                    operation_ = kIdle;
                    // A size run that failed or measured nothing would burn an empty track.
                    if (LastRunFailed() || imageSectors_ <= 0) return FailBurn();
                    StartWritingRun();
                } else if (burnStep_ == kWritingRun) {
                    burnStep_ = kWritingDone;
                    // The shell answers with the recorder's exit status.
                    if (LastRunFailed()) progress_ = -1.0f;
                }
                break;
            default:
                break;
        }
    } catch (...) {
    }
}

}  // namespace burner
