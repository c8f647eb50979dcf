// The job's start: a work folder on a drive with room, where the result
// goes (a recorder or a folder on the hard disk), and the first row's cycle.
#include "ui/ConversionJob.h"

#include "forms/Forms.h"
#include "forms/Text.h"
#include "settings/Settings.h"
#include "ui/FileListText.h"
#include "ui/JobRecords.h"
#include "ui/RecorderDiscovery.h"
#include "ui/Translation.h"
#include "ui/Unit1_OutpthHDisk.h"
#include "ui/Unit1_Output_HD.h"

#include <shlobj.h>

#include <algorithm>
#include <iterator>

namespace ui {

namespace {

constexpr int64_t kWorkReserveBytes = 209715200;  // 200 MiB beside twice the output

// Drives without a disc answer with a box of the system's own unless told not to.
class QuietDriveErrors {
public:
    QuietDriveErrors() : previous_(::SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX)) {}
    ~QuietDriveErrors() { ::SetErrorMode(previous_); }
    QuietDriveErrors(const QuietDriveErrors&) = delete;
    QuietDriveErrors& operator=(const QuietDriveErrors&) = delete;

private:
    UINT previous_;
};

bool FreeBytes(const char* root, int64_t& bytes) {
    DWORD sectorsPerCluster = 0, bytesPerSector = 0, freeClusters = 0, totalClusters = 0;
    if (!::GetDiskFreeSpaceA(root, &sectorsPerCluster, &bytesPerSector, &freeClusters, &totalClusters)) return false;
    bytes = int64_t(freeClusters) * bytesPerSector * sectorsPerCluster;
    return true;
}

bool IsFolder(const std::wstring& path) {
    const DWORD a = ::GetFileAttributesW(path.c_str());
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

// Removes the folder and then its parent, each only while empty.
void RemoveEmptyWorkFolder(const std::wstring& folder) {
    if (folder.empty()) return;
    ::RemoveDirectoryW(folder.c_str());
    const size_t cut = folder.find_last_of(L'\\');
    if (cut != std::wstring::npos && cut > 2) ::RemoveDirectoryW(folder.substr(0, cut).c_str());
}

}  // namespace

int64_t ConversionJob::JobEstimate() const {
    if (rows_.Count() == 0) return 0;
    return EstimateOutputBytes(rows_.TotalSeconds(), jobBitrate_);
}

void ConversionJob::Tell(const wchar_t* textKey, UINT icon) {
    Translation texts;
    forms::ShowMessageBox(view_.JobWindow().Handle(), texts.Text(textKey), texts.Text(L"Information"), MB_OK | icon);
}

bool ConversionJob::AskYesNo(const wchar_t* textKey) {
    Translation texts;
    return forms::ShowMessageBox(view_.JobWindow().Handle(), texts.Text(textKey), texts.Text(L"Information"),
                                 MB_YESNO | MB_ICONINFORMATION) == IDYES;
}

void ConversionJob::StartCommand() {
    if (m_JobActive || !recorders_.StartupScanDone()) return;
    m_JobActive = true;
    // The rate of this job's output, for its estimates and its report.
    jobBitrate_ = settings::SystemSettings().Bitrate();
    madeWorkFolder_.clear();
    if (!ChooseTempDrive() || !StartJob()) {
        // A start that ended before its first cycle leaves no folder it made.
        if (!m_JobActive) return;
        RemoveEmptyWorkFolder(madeWorkFolder_);
        EnterIdle();
    }
}

bool ConversionJob::ChooseTempDrive() {
    char roots[261] = {};
    const DWORD length = ::GetLogicalDriveStringsA(260, roots);
    if (length == 0 || length > 260) return false;
    QuietDriveErrors quiet;
    for (const char* root = roots; *root; root += std::char_traits<char>::length(root) + 1) {
        // Work files belong on a fixed disk, not on a stick or a disc.
        if (::GetDriveTypeA(root) != DRIVE_FIXED) continue;
        int64_t free = 0;
        if (!FreeBytes(root, free)) continue;
        const int64_t estimate = JobEstimate();
        if (estimate == 0) {
            Tell(L"NoFoundData");
            return false;
        }
        if (free <= 2 * estimate + kWorkReserveBytes) continue;
        const std::wstring folder = forms::ToWide(WorkFolderOnDrive(static_cast<char16_t>(root[0])));
        const bool existed = IsFolder(folder);
        if (SetTempFolder(folder)) {
            if (!existed) madeWorkFolder_ = folder;
            return true;
        }
    }
    return false;
}

bool ConversionJob::SetTempFolder(const std::wstring& folder) {
    if (::SHCreateDirectoryExW(nullptr, folder.c_str(), nullptr) != ERROR_SUCCESS && !IsFolder(folder)) return false;
    m_TempFolder = folder;
    settings::AppSettings s;
    s.SetWorkFolder(folder);
    s.Save();
    return true;
}

bool ConversionJob::StartJob() {
    m_OutputFolder.clear();
    output_ = OutputChoice{};
    m_CurrentRow = 0;
    m_ScanFailed = false;
    view_.CloseStartupDialogs();
    wchar_t address[kDeviceAddressChars] = {};
    const int64_t estimate = JobEstimate();
    forms::TForm& window = view_.JobWindow();

    if (settings::AppSettings().BurnToHardDisk()) {
        TForm1_Output_HD dialog(&window, &output_, nullptr, estimate);
        if (dialog.ShowModal() != forms::mrOk || !output_.m_ToHardDisk) return false;
    }
    if (!output_.m_ToHardDisk) {
        switch (recorders_.ChooseJobRecorder(estimate, address)) {
            case RecorderChoice::Found:
                std::copy(std::begin(address), std::end(address), m_RecorderAddress);
                break;
            case RecorderChoice::NoRecorder: {
                m_ScanFailed = true;
                if (!AskYesNo(L"NoScanDevice")) return false;
                TForm1_Output_HD dialog(&window, &output_, nullptr, estimate);
                if (dialog.ShowModal() != forms::mrOk || !output_.m_ToHardDisk) return false;
                break;
            }
            case RecorderChoice::NoUsableDisc: {
                TfmOutpthHDisk dialog(&window, output_, estimate);
                dialog.ShowModal();
                if (output_.m_EjectRequest) {
                    // The tray opens for a disc; the user starts again once it is in.
                    HeldComponent<I_Discwright>& burner = recorders_.Burner();
                    if (!burner) burner.Create("Discwright");
                    if (burner) burner->Eject(address);
                    return false;
                }
                if (!output_.m_ToHardDisk) return false;
                break;
            }
        }
    }

    if (output_.m_ToHardDisk) {
        // The result's folder is the one chosen now, whatever the settings say later.
        jobHardDiskFolder_ = settings::AppSettings().OutputFolder();
        const std::wstring folder =
            forms::ToWide(WorkFolderOnDrive(jobHardDiskFolder_.empty() ? u'C' : char16_t(jobHardDiskFolder_[0])));
        if (folder != madeWorkFolder_) {
            RemoveEmptyWorkFolder(madeWorkFolder_);
            madeWorkFolder_.clear();
        }
        m_TempFolder = folder;
        SetTempFolder(folder);
    } else {
        jobHardDiskFolder_.clear();
    }

    view_.SetJobControls(JobControls::Running);
    m_TempFolder += L'\\';
    Begin(rows_.Count());
    if (m_JobCount == 0) return false;
    return StartRowCycle(true);
}

}  // namespace ui
