#include "ui/OutputStep.h"

#include "forms/Application.h"
#include "forms/Text.h"
#include "settings/Settings.h"
#include "ui/Translation.h"
#include "ui/Unit1_BurnDVD.h"
#include "ui/WorkFolder.h"
#include "ui/WorkFolderNames.h"
#include "win/Handle.h"

namespace ui {

namespace {

// Two jobs in one second, or two times whose digits coincide without their
// leading zeros, name the same folder; beyond this many the disk is full of them.
constexpr int kMaxResultFolderChoices = 100;

// The outer size the burn window is shown at.
constexpr int kBurnWindowWidth = 499;
constexpr int kBurnWindowHeight = 223;


bool IsFolder(const std::wstring& path) {
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool Exists(const std::wstring& path) { return ::GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

bool HoldsAnything(const std::wstring& folder) {
    if (!IsFolder(folder)) return false;
    WIN32_FIND_DATAW entry{};
    win::FindHandle search((folder + L"\\*").c_str(), &entry);
    if (!search.IsValid()) return false;
    do {
        const std::wstring name = entry.cFileName;
        if (name != L"." && name != L"..") return true;
    } while (search.Next(&entry));
    return false;
}

void ShowBurnFailed(HWND owner) {
    Translation texts;
    forms::ShowMessageBox(owner, texts.Text(L"burn_failed"), texts.Text(L"Information"), MB_OK | MB_ICONWARNING);
}

// Moves the authored folder into a fresh result folder; the folder the
// result lives in, or empty when the move did not happen.
std::wstring StoreOnHardDisk(const std::wstring& videoTs, const std::wstring& hardDiskFolder) {
    SYSTEMTIME now{};
    ::GetLocalTime(&now);
    const std::wstring target = FreeResultFolder(hardDiskFolder, now);
    if (target.empty()) return L"";
    const bool created = ::CreateDirectoryW(target.c_str(), nullptr) != FALSE;
    if (!created && !IsFolder(target)) return L"";
    const std::wstring moved = forms::ToWide(JoinPath(forms::ToU16(target), u"VIDEO_TS"));
    // One rename, as the work root and the result folder share a volume; a
    // copy across volumes could end half-way and leave two partial results.
    const bool renamed = ::MoveFileExW(videoTs.c_str(), moved.c_str(), 0) != FALSE;
    if (!renamed || !IsFolder(moved) || Exists(videoTs)) {
        if (created) ::RemoveDirectoryW(target.c_str());  // only while still empty
        return L"";
    }
    return target;
}

}  // namespace

std::wstring FreeResultFolder(const std::wstring& hardDiskFolder, const SYSTEMTIME& at) {
    const std::u16string stamped =
        JoinPath(forms::ToU16(hardDiskFolder), TimeStampedFolderName(at.wYear, at.wMonth, at.wDay, at.wHour, at.wMinute, at.wSecond));
    for (int attempt = 1; attempt <= kMaxResultFolderChoices; ++attempt) {
        const std::wstring candidate = forms::ToWide(NumberedFolder(stamped, attempt));
        if (!Exists(forms::ToWide(JoinPath(forms::ToU16(candidate), u"VIDEO_TS")))) return candidate;
    }
    return L"";
}

OutputOutcome BurnOrStore(forms::TForm& owner, HeldComponent<I_Vobsmith>& authoring, HeldComponent<I_Discwright>& burner,
                          const OutputRequest& request, std::wstring& outputFolder) {
    outputFolder.clear();
    // The authoring component removes its own work folder as it goes.
    authoring.Reset();
    const std::u16string temp = forms::ToU16(request.tempFolder);
    DeleteFolderSilently(forms::ToWide(ConversionFolder(temp)));

    const std::wstring workRoot = forms::ToWide(WorkRoot(temp));
    const std::wstring videoTs = forms::ToWide(JoinPath(WorkRoot(temp), u"VIDEO_TS"));
    if (!HoldsAnything(videoTs)) {
        ShowBurnFailed(owner.Handle());
        return OutputOutcome::Failed;
    }

    if (request.toHardDisk) {
        const std::wstring target = StoreOnHardDisk(videoTs, request.hardDiskFolder);
        if (target.empty()) {
            ShowBurnFailed(owner.Handle());
            return OutputOutcome::Failed;
        }
        outputFolder = forms::ToWide(JoinPath(forms::ToU16(target), u"VIDEO_TS\\"));
        return OutputOutcome::Delivered;
    }

    if (!burner) burner.Create("Discwright");
    if (!burner) {
        ShowBurnFailed(owner.Handle());
        return OutputOutcome::Failed;
    }
    std::wstring title;
    int32_t speed = 0;
    {
        settings::AppSettings s;
        title = s.DiscTitle();
        speed = s.WriteSpeed();
    }
    if (!burner->Burn(workRoot.c_str(), request.recorderAddress.c_str(), title.c_str(), speed, 1)) {
        ShowBurnFailed(owner.Handle());
        return OutputOutcome::Failed;
    }
    TForm1_BurnDVD window(&owner);
    window.SetBurner(burner.get());
    window.SetWidth(kBurnWindowWidth);
    window.SetHeight(kBurnWindowHeight);
    window.ShowModal();
    if (window.Failed()) {
        // The window has told the user; what was authored is of no more use.
        DeleteFolderSilently(workRoot);
        return OutputOutcome::Failed;
    }
    return OutputOutcome::Delivered;
}

}  // namespace ui
