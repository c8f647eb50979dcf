// Times a whole hard-disk job in the main window, with the real conversion
// host, converter and authoring component, and then the converter alone on
// the same files, in this process and without a host: what the job spends
// beyond the converter is the price of its cycles (a host started, a
// hand-shake and a release per file). Runs from a copy of the install tree;
// the WAV files to convert are named on the command line.
//   job_bench.exe <output folder> <file.wav>...
#include "forms/tests/dialog_input.h"
#include "forms/tests/dialog_watcher.h"
#include "forms/tests/window_finder.h"
#include "forms/Text.h"
#include "framework/Plug/PlugAutoPtr"
#include "interfaces/I_Transmute.h"
#include "settings/Settings.h"
#include "ui/JobRecords.h"
#include "ui/MainMUI_Unit1.h"
#include "ui/Unit1_BurnComplete.h"
#include "ui/Unit1_Output_HD.h"
#include "modal_answerer.h"
#include "ui_session.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using uitest::PumpUntil;

double Seconds(DWORD from, DWORD to) { return (to - from) / 1000.0; }

bool Visible(const wchar_t* windowClass) {
    return formstest::FindVisibleWindow(::GetCurrentProcessId(), windowClass) != nullptr;
}

// The moments the job's steps end, as its windows and work files show them.
struct StepTimes {
    DWORD start = 0, authoringShown = 0, authoringLastSeen = 0, completionShown = 0, end = 0;
    // Per row: when the converter began writing its file and when the file was complete.
    std::vector<DWORD> fileBegun, fileDone;
};

bool Exists(const std::wstring& path) { return ::GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// Notes the rows whose converted file has begun or is complete by now.
void WatchWorkFiles(const std::wstring& tempFolder, StepTimes& times) {
    if (tempFolder.empty()) return;
    const DWORD now = ::GetTickCount();
    // Rows are converted in order: only the first one not complete can change
    // (each look asks the file system, which the conversion shares).
    for (size_t row = 0, looked = 0; row < times.fileDone.size() && looked < 2; ++row) {
        if (times.fileDone[row]) continue;
        ++looked;
        const std::wstring file = tempFolder + std::to_wstring(row) + L".mp2";
        const bool done = Exists(file);
        if (!times.fileBegun[row] && (done || Exists(file + L".part"))) times.fileBegun[row] = now;
        if (done) times.fileDone[row] = now;
    }
}

double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Events the converter reports; the bench only waits for its end.
struct QuietSink : I_TransmuteEvent {
    bool __stdcall OnGettingInfo(int32_t) override { return true; }
    bool __stdcall OnSetPosFailed(int32_t) override { return true; }
    bool __stdcall OnInitialization(int32_t) override { return true; }
    bool __stdcall OnFileStart(int32_t, const wchar_t*, int32_t, int32_t, int32_t, int32_t) override { return true; }
    bool __stdcall OnFailed(int32_t, int32_t) override {
        failed = true;
        return true;
    }
    bool __stdcall OnNotify(int32_t, int32_t) override { return true; }
    bool __stdcall OnFileInfo(int32_t, int32_t, int32_t) override { return true; }
    bool failed = false;
};

// Converts one task with the converter in this process; seconds, or < 0.
double ConvertAlone(const ItemInfo& task) {
    PlugPtr<I_Transmute> converter;
    if (!converter.Create("Transmute")) return -1;
    QuietSink sink;
    const DWORD start = ::GetTickCount();
    converter->SetEventSink(&sink);
    converter->SetOptions(ui::JobOptions());
    converter->AddTask(&task);
    for (int tries = 0; !converter->Start(); ++tries) {
        if (tries > 3000) return -1;
        ::Sleep(1);
    }
    int32_t progress = 0, second = 0, third = 0;
    const DWORD limit = 30u * 60u * 1000u;
    while (!converter->GetProgress(&progress, &second, &third)) {
        if (::GetTickCount() - start > limit) return -1;
        ::Sleep(5);
    }
    const double took = Seconds(start, ::GetTickCount());
    return sink.failed ? -1 : took;
}

std::wstring WithBackslash(std::wstring path) {
    if (!path.empty() && path.back() != L'\\') path += L'\\';
    return path;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: job_bench <output folder> <file.wav>...\n");
        return 2;
    }
    const std::wstring output = WithBackslash(argv[1]);
    std::vector<std::wstring> files(argv + 2, argv + argc);

    uitest::Session session;
    {
        settings::AppSettings s;
        if (s.FirstRunPending()) s.WriteFirstRunValues();
        s.SetText(settings::keys::BurnToHD, L"1");
        s.SetText(settings::keys::Out_pth_HD, output);
        s.Save();
    }

    StepTimes times;
    std::vector<ItemInfo> tasks;
    bool completed = false;
    {
        ui::TMainMUI_Form1 form;
        {
            // No recorder: the start-up question is answered No.
            formstest::DialogWatcher noHardDisk(IDNO);
            form.Show();
            if (!PumpUntil([&] { return form.Recorders().StartupScanDone(); }, 120000)) {
                std::fprintf(stderr, "the start-up scan did not end\n");
                return 1;
            }
        }
        ::SendMessageW(form.Handle(), WM_DROPFILES, reinterpret_cast<WPARAM>(formstest::MakeDrop(files)), 0);
        if (form.Rows().Count() != static_cast<int>(files.size())) {
            std::fprintf(stderr, "%d of %zu files were taken\n", form.Rows().Count(), files.size());
            return 1;
        }
        // The same tasks for the converter alone, into a folder of their own.
        const std::wstring aloneFolder = output + L"alone\\";
        ::CreateDirectoryW(aloneFolder.c_str(), nullptr);
        for (int row = 0; row < form.Rows().Count(); ++row) {
            ItemInfo task{};
            if (!ui::MakeTaskRecord(*form.Rows().EntryAt(row), forms::ToU16(aloneFolder), row, task)) return 1;
            tasks.push_back(task);
        }

        times.fileBegun.assign(tasks.size(), 0);
        times.fileDone.assign(tasks.size(), 0);
        // The job's clock starts when its folder is accepted.
        uitest::ModalAnswerer outputFolder(L"TForm1_Output_HD", [&](forms::TForm& f) {
            dynamic_cast<ui::TForm1_Output_HD&>(f).TntButton1.Click();
            times.start = ::GetTickCount();
        });
        uitest::ModalAnswerer completion(L"TfmBurnComplete", [&](forms::TForm& f) {
            if (!times.completionShown) times.completionShown = ::GetTickCount();
            completed = true;
            dynamic_cast<ui::TfmBurnComplete&>(f).btnClose.Click();
        });
        forms::TTimer steps(20, true);
        steps.OnTimer = [&] {
            WatchWorkFiles(form.Job().TempFolder(), times);
            if (!Visible(L"TForm1_MuxDVD")) return;
            times.authoringLastSeen = ::GetTickCount();
            if (!times.authoringShown) times.authoringShown = times.authoringLastSeen;
        };
        form.ToolButton16.Click();
        if (!PumpUntil([&] { return !form.Job().Active(); }, 60u * 60u * 1000u)) {
            std::fprintf(stderr, "the job did not end within an hour\n");
            return 1;
        }
        times.end = ::GetTickCount();
    }
    const bool allConverted = std::find(times.fileDone.begin(), times.fileDone.end(), 0u) == times.fileDone.end();
    if (!completed || !times.authoringShown || !allConverted) {
        std::fprintf(stderr, "the job did not reach its completion window\n");
        return 1;
    }

    double alone = 0;
    std::vector<double> aloneTimes;
    for (const ItemInfo& task : tasks) {
        const double took = ConvertAlone(task);
        if (took < 0) {
            std::fprintf(stderr, "the converter alone failed on a file\n");
            return 1;
        }
        alone += took;
        aloneTimes.push_back(took * 1000.0);
    }
    std::vector<double> inJob;
    for (size_t row = 0; row < tasks.size(); ++row)
        inJob.push_back(1000.0 * Seconds(times.fileBegun[row], times.fileDone[row]));
    const int n = static_cast<int>(tasks.size());
    const double conversion = Seconds(times.start, times.fileDone.back());
    // From one file complete to the next one begun: the release, the next
    // host's start and hand-shake, its start and the poll that notices the end.
    std::vector<double> gaps;
    for (int row = 1; row < n; ++row) gaps.push_back(1000.0 * Seconds(times.fileDone[row - 1], times.fileBegun[row]));
    const double gapMs = Median(gaps);
    const double beyondMs = (conversion - alone) * 1000.0 / n;
    std::printf("files                          %d\n", n);
    std::printf("whole job                      %8.2f s\n", Seconds(times.start, times.end));
    std::printf("  conversion cycles            %8.2f s\n", conversion);
    std::printf("  menus and authoring          %8.2f s\n", Seconds(times.fileDone.back(), times.authoringLastSeen));
    std::printf("  store and report shown       %8.2f s\n", Seconds(times.authoringLastSeen, times.completionShown));
    std::printf("  report closed, clean-up      %8.2f s\n", Seconds(times.completionShown, times.end));
    std::printf("converter alone, same files    %8.2f s\n", alone);
    std::printf("job's conversion beyond it     %8.0f ms per file\n", beyondMs);
    std::printf("one file, median: in the job   %8.0f ms from its file begun to complete; alone %.0f ms\n",
                Median(inJob), Median(aloneTimes));
    std::printf("first file begun after         %8.0f ms\n", 1000.0 * Seconds(times.start, times.fileBegun[0]));
    std::printf("cycle overhead per file        %8.0f ms median, from one file complete to the next begun\n", gapMs);
    std::printf("                               (target: under 200 ms: %s)\n", gapMs < 200 ? "met" : "missed");
    return 0;
}
