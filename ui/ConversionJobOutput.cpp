// The job after its last row: authoring the converted files, burning or
// storing the result, and the completion report.
#include "ui/ConversionJob.h"

#include "forms/Forms.h"
#include "forms/Text.h"
#include "framework/Plug/PlugAutoPtr"
#include "interfaces/I_AutoShutDown.h"
#include "settings/Settings.h"
#include "ui/CompletionFigures.h"
#include "ui/FileListText.h"
#include "ui/JobRecords.h"
#include "ui/OutputStep.h"
#include "ui/RecorderDiscovery.h"
#include "ui/Translation.h"
#include "ui/Unit1_BurnComplete.h"
#include "ui/Unit1_MuxDVD.h"
#include "ui/WorkFolder.h"
#include "ui/WorkFolderNames.h"

namespace ui {

namespace {

constexpr int32_t kPal = 2;

}  // namespace

void ConversionJob::ConversionsFinished() {
    ReleaseConverter();
    std::wstring failed;
    for (int row = 0; row < rows_.Count(); ++row)
        if (RowFailed(row)) failed += L"\r\n" + forms::ToWide(rows_.DisplayName(row));
    if (failed.empty()) {
        AuthorDvd();
        return;
    }
    // A disc without some of its tracks is not what was asked for: the list
    // stays as it is, so that the files can be looked at and the job run again.
    EnterIdle();
    Translation texts;
    forms::ShowMessageBox(view_.JobWindow().Handle(), texts.Text(L"ConvertFailed") + failed,
                          texts.Text(L"Information"), MB_OK | MB_ICONWARNING);
}

void ConversionJob::AuthorDvd() {
    m_CurrentRow = 0;
    ReleaseConverter();
    m_Converting = false;
    view_.SetProgressPoll(false);
    forms::TForm& window = view_.JobWindow();
    if (!m_Vobsmith) m_Vobsmith.Create("Vobsmith");
    if (!m_Vobsmith) {
        EnterIdle();
        Tell(L"burn_failed", MB_ICONWARNING);
        return;
    }

    const std::u16string temp = forms::ToU16(m_TempFolder);
    const std::wstring conversionFolder = forms::ToWide(ConversionFolder(temp));
    const std::wstring workRoot = forms::ToWide(WorkRoot(temp));
    // What a refused burn left must not pass for this job's result.
    DeleteFolderSilently(forms::ToWide(JoinPath(WorkRoot(temp), u"VIDEO_TS")));

    bool pal = false;
    std::wstring background;
    {
        settings::AppSettings s;
        pal = s.TvStandard() == kPal;
        background = s.BackgroundPicture();
    }
    m_Vobsmith->SetProject(workRoot.c_str(), conversionFolder.c_str(), pal, background.c_str());
    for (int row = 0; row < rows_.Count(); ++row) {
        const RowTexts* texts = rows_.TextsAt(row);
        const FileEntry* entry = rows_.EntryAt(row);
        const std::wstring title = forms::ToWide(TrackTitle(texts->title, texts->fileName));
        m_Vobsmith->AddTrack(TrackDuration(entry->duration, texts->length), title.c_str());
    }
    m_Vobsmith->StartMux();

    bool authored = false;
    {
        TForm1_MuxDVD progress(&window);
        progress.SetVobsmith(m_Vobsmith.get());
        progress.ShowModal();
        authored = !progress.Failed();
    }
    if (!authored) {
        // Releasing the component ends its tool; what it wrote stays for a look.
        m_Vobsmith.Reset();
        EnterIdle();
        Tell(L"burn_failed", MB_ICONWARNING);
        return;
    }

    OutputRequest request;
    request.tempFolder = m_TempFolder;
    request.toHardDisk = output_.m_ToHardDisk;
    request.hardDiskFolder = jobHardDiskFolder_;
    request.recorderAddress = m_RecorderAddress;
    const OutputOutcome outcome = BurnOrStore(window, m_Vobsmith, recorders_.Burner(), request, m_OutputFolder);
    if (outcome == OutputOutcome::Delivered) ShowCompletion();
    EnterIdle();
}

void ConversionJob::ShowCompletion() {
    CompletionReport report;
    report.items = rows_.Count();
    report.estimateBytes = JobEstimate();
    report.bitrateKbps = jobBitrate_;
    report.memoFolder = output_.m_ToHardDisk ? jobHardDiskFolder_ : settings::AppSettings().WorkFolder();
    report.outputFolder = m_OutputFolder;
    {
        TfmBurnComplete window(&view_.JobWindow());
        window.ShowFigures(report);
        window.OnSaveList = [this](HWND owner) { view_.SaveListFrom(owner); };
        // After the figures, so that the report is there to read while the countdown runs.
        if (settings::AppSettings().AutoShutdownOn()) RequestShutdown();
        window.ShowModal();
    }
    rows_.Clear();
    view_.SetRowProgress(0);
    view_.ShowListTotals();
    EnterIdle();
    DeleteJobFolders();
}

void ConversionJob::RequestShutdown() {
    PlugPtr<I_AutoShutDown> shutdown;
    if (shutdown.Create("AutoShutDown")) shutdown->ShutDown();
}

void ConversionJob::DeleteJobFolders() {
    const std::u16string root = WorkRoot(forms::ToU16(m_TempFolder));
    if (root.size() < 4) return;
    for (const std::u16string& folder : JobFolders(root)) DeleteFolderSilently(forms::ToWide(folder));
    // Anything else in the root is not the job's.
    ::RemoveDirectoryW(forms::ToWide(root).c_str());
}

}  // namespace ui
