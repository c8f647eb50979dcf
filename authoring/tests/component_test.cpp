// Vobsmith.dll driven through the registry as the user interface drives it,
// with our authoring tool in the install copy's data folder.
#include <gtest/gtest.h>
#include <windows.h>
#include <tlhelp32.h>

#include <cstdio>
#include <vector>

#include "authoring/SceneLog.h"
#include "authoring/tests/project_expectations.h"
#include "authoring/tests/windows_test_support.h"
#include "framework/ModuleFolder.h"
#include "framework/Plug/PlugAutoPtr"
#include "framework/PlugLoader.h"
#include "interfaces/I_Vobsmith.h"
#include "testing/install_copy.h"
#include "win/Handle.h"

namespace {

using authoringtest::SharedFolder;

constexpr wchar_t kLog[] = L"c:\\muxman.log";
constexpr DWORD kLongestRunMs = 60000;

std::wstring DataFolder() { return ModuleFolder() + L"sys\\soft\\Sonorbay\\Vobsmith\\"; }

std::string ReadExpected(const std::string& name) {
    return testing::ReadFileBytes(std::wstring(AUTHORING_EXPECTED_DIR) + testing::Widen(name));
}

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) text.replace(at, from.size(), to);
    return text;
}

// Polls as the authoring progress window does, with a bound; the values seen, in order.
std::vector<int32_t> PollToTheEnd(I_Vobsmith* v, bool* ended) {
    std::vector<int32_t> seen;
    const DWORD start = ::GetTickCount();
    *ended = false;
    while (::GetTickCount() - start < kLongestRunMs) {
        int32_t progress = -1;
        const bool done = v->PollProgress(&progress);
        seen.push_back(progress);
        if (done) {
            *ended = true;
            break;
        }
    }
    return seen;
}

// The output folder of a run, with the converted tracks 0.mp2 ... in its temp folder.
struct Job {
    SharedFolder output;
    std::wstring audio;
    explicit Job(int tracks, double seconds = 2.5) : audio(output.Windows(L"temp")) {
        ::CreateDirectoryW(audio.c_str(), nullptr);
        if (tracks == 0) return;
        EXPECT_TRUE(authoringtest::MakeMp2(output, L"temp\\0.mp2", seconds));
        for (int t = 1; t < tracks; ++t)
            ::CopyFileW((audio + L"\\0.mp2").c_str(), (audio + L"\\" + std::to_wstring(t) + L".mp2").c_str(), FALSE);
    }
    std::wstring Work() const { return output.Windows(L"muxmanfile"); }
};

TEST(VobsmithRun, AuthorsThirtyFourTracksFromCreationToRelease) {
    RUN_IN_INSTALL_COPY();
    InitPlug plugins;  // the module folder's libraries, as the user interface loads them
    Job job(34);
    const std::wstring background = DataFolder() + L"DefBMP\\background.bmp";
    const std::vector<int64_t> durations = expectations::Durations(34);
    {
        PlugPtr<I_Vobsmith> vobsmith;
        ASSERT_TRUE(vobsmith.Create("Vobsmith"));
        EXPECT_EQ(1, vobsmith->SetProject(job.output.Windows().c_str(), job.audio.c_str(), false, background.c_str()));
        for (int t = 1; t <= 34; ++t)
            EXPECT_TRUE(vobsmith->AddTrack(durations[t - 1], (L"Track " + std::to_wstring(t)).c_str()));
        ASSERT_TRUE(vobsmith->StartMux());
        bool ended = false;
        const std::vector<int32_t> seen = PollToTheEnd(vobsmith.get(), &ended);
        ASSERT_TRUE(ended) << "the authoring tool did not end";
        for (size_t i = 1; i < seen.size(); ++i) EXPECT_GE(seen[i], seen[i - 1]) << "progress never goes back";
        EXPECT_EQ(10000, seen.back());

        // The work folder: the three pages and the project file.
        for (int page = 0; page <= 2; ++page) {
            const std::wstring file = job.Work() + L"\\" + std::to_wstring(page) + L".bmp";
            EXPECT_EQ(1036854u, testing::ReadFileBytes(file).size()) << page;
        }
        EXPECT_FALSE(testing::FileExists(job.Work() + L"\\3.bmp"));
        const std::string expected = Replaced(expectations::WithCrLf(ReadExpected("project-34-ntsc.mxp")),
                                              expectations::kOutputFolder, testing::Narrow(job.output.Windows()));
        EXPECT_EQ(expected, testing::ReadFileBytes(job.Work() + L"\\mxpqorvel200804031654.mxp"));

        // The pictures under c:\ are the data folder's.
        EXPECT_EQ(testing::ReadFileBytes(DataFolder() + L"SubPic.bmp"), testing::ReadFileBytes(L"c:\\SubPic.bmp"));
        EXPECT_EQ(testing::ReadFileBytes(DataFolder() + L"MainBkPic.bmp"), testing::ReadFileBytes(L"c:\\MainBkPic.bmp"));
        EXPECT_EQ(1036854u, testing::ReadFileBytes(L"c:\\SubPic.bmp").size());

        // The log names every track scene in order and ends the run.
        const std::string log = testing::ReadFileBytes(kLog);
        size_t at = 0;
        for (int t = 1; t <= 34; ++t) {
            const std::string word = " Segment_Main" + std::to_string(t) + "_scn" + std::to_string(t) + " ";
            at = log.find(word, at);
            ASSERT_NE(std::string::npos, at) << word << " in order in:\n" << log;
        }
        EXPECT_EQ(34, scenelog::LastSceneInLog(log));
        EXPECT_NE(std::string::npos, log.find("Finished\r\n")) << log;

        // The destination holds the account of the disc, with the tracks' real lengths.
        const std::string account = testing::ReadFileBytes(job.output.Windows(L"VIDEO_TS\\DiscAccount.txt"));
        const int frames = authoringtest::FfprobeFrames(job.output.Unix(L"temp/0.mp2"));
        ASSERT_GT(frames, 0);
        char seconds[32];
        std::snprintf(seconds, sizeof seconds, "(%.2f s,", frames * 1152 / 48000.0);
        EXPECT_NE(std::string::npos, account.find("Title VTS01_TTL01: 34 tracks")) << account;
        EXPECT_NE(std::string::npos, account.find("  Track 34  00:00:02 " + std::string(seconds))) << account;
        EXPECT_NE(std::string::npos, account.find("ButtonNextPage at 480,380-720,400")) << account;
    }
    // Released: the work folder is gone, the rest stays.
    EXPECT_FALSE(testing::FolderExists(job.Work()));
    EXPECT_TRUE(testing::FileExists(job.output.Windows(L"VIDEO_TS\\DiscAccount.txt")));
    EXPECT_TRUE(testing::FileExists(kLog));
    EXPECT_TRUE(testing::FileExists(L"c:\\SubPic.bmp"));
    EXPECT_TRUE(testing::FileExists(L"c:\\MainBkPic.bmp"));
}

TEST(VobsmithRun, WithoutTheAuthoringToolPollingEndsAtOnce) {
    RUN_IN_INSTALL_COPY();
    ASSERT_TRUE(::DeleteFileW((DataFolder() + L"MuxMan.exe").c_str()));
    win::Library library((ModuleFolder() + L"Vobsmith.dll").c_str());
    Job job(1);
    // A log of an earlier run must not show in this one.
    ASSERT_TRUE(testing::WriteFileBytes(kLog, "old run: Segment_Main1_scn1 done\r\n"));
    PlugPtr<I_Vobsmith> vobsmith;
    ASSERT_TRUE(vobsmith.Create("Vobsmith"));
    vobsmith->SetProject(job.output.Windows().c_str(), job.audio.c_str(), false, L"");
    vobsmith->AddTrack(10000000, L"one");
    EXPECT_TRUE(vobsmith->StartMux());
    EXPECT_FALSE(testing::FileExists(kLog));
    for (int poll = 0; poll < 2; ++poll) {  // also after it has answered true once
        int32_t progress = -1;
        EXPECT_TRUE(vobsmith->PollProgress(&progress)) << poll;
        EXPECT_EQ(0, progress) << poll;
    }
    EXPECT_TRUE(testing::FileExists(job.Work() + L"\\1.bmp")) << "the pages are drawn all the same";
}

TEST(VobsmithRun, ToolThatRefusesTheProjectEndsThePollAndSaysWhy) {
    RUN_IN_INSTALL_COPY();
    win::Library library((ModuleFolder() + L"Vobsmith.dll").c_str());
    Job job(2);
    ::DeleteFileW((job.audio + L"\\1.mp2").c_str());
    PlugPtr<I_Vobsmith> vobsmith;
    ASSERT_TRUE(vobsmith.Create("Vobsmith"));
    vobsmith->SetProject(job.output.Windows().c_str(), job.audio.c_str(), true, L"");
    vobsmith->AddTrack(10000000, L"one");
    vobsmith->AddTrack(20000000, L"two");
    ASSERT_TRUE(vobsmith->StartMux());
    bool ended = false;
    const std::vector<int32_t> seen = PollToTheEnd(vobsmith.get(), &ended);
    ASSERT_TRUE(ended);
    EXPECT_EQ(5000, seen.back()) << "the first of two tracks was done";
    const std::string log = testing::ReadFileBytes(kLog);
    EXPECT_NE(std::string::npos, log.find("Error: line ")) << log;
    EXPECT_NE(std::string::npos, log.find("1.mp2 of segment Segment_Main2 does not exist")) << log;
    EXPECT_FALSE(testing::FolderExists(job.output.Windows(L"VIDEO_TS")));
}

TEST(VobsmithRun, OutputFolderWithABlankReachesTheToolWhole) {
    RUN_IN_INSTALL_COPY();
    win::Library library((ModuleFolder() + L"Vobsmith.dll").c_str());
    Job job(1);
    const std::wstring output = job.output.Windows(L"with blank");
    ASSERT_TRUE(::CreateDirectoryW(output.c_str(), nullptr));
    PlugPtr<I_Vobsmith> vobsmith;
    ASSERT_TRUE(vobsmith.Create("Vobsmith"));
    vobsmith->SetProject(output.c_str(), job.audio.c_str(), false, L"");
    vobsmith->AddTrack(10000000, L"one");
    ASSERT_TRUE(vobsmith->StartMux());
    bool ended = false;
    const std::vector<int32_t> seen = PollToTheEnd(vobsmith.get(), &ended);
    ASSERT_TRUE(ended);
    EXPECT_EQ(10000, seen.back()) << testing::ReadFileBytes(kLog);
    EXPECT_TRUE(testing::FileExists(output + L"\\VIDEO_TS\\DiscAccount.txt"));
}

// The processes this test started whose program file is `exe`.
std::vector<DWORD> ChildrenNamed(const wchar_t* exe) {
    std::vector<DWORD> found;
    win::Handle snapshot(::CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    if (!snapshot) return found;
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = ::Process32FirstW(snapshot.Get(), &entry); more; more = ::Process32NextW(snapshot.Get(), &entry))
        if (entry.th32ParentProcessID == ::GetCurrentProcessId() && ::lstrcmpiW(entry.szExeFile, exe) == 0)
            found.push_back(entry.th32ProcessID);
    return found;
}

TEST(VobsmithRun, ReleasedWhileTheToolRunsEndsTheTool) {
    RUN_IN_INSTALL_COPY();
    // The player stand-in in the tool's place: a program that runs until it is ended.
    ASSERT_TRUE(::CopyFileW((ModuleFolder() + L"sys\\mplayerc.exe").c_str(), (DataFolder() + L"MuxMan.exe").c_str(), FALSE));
    win::Library library((ModuleFolder() + L"Vobsmith.dll").c_str());
    Job job(1);
    win::Handle tool;
    {
        PlugPtr<I_Vobsmith> vobsmith;
        ASSERT_TRUE(vobsmith.Create("Vobsmith"));
        vobsmith->SetProject(job.output.Windows().c_str(), job.audio.c_str(), false, L"");
        vobsmith->AddTrack(10000000, L"one");
        ASSERT_TRUE(vobsmith->StartMux());
        const std::vector<DWORD> children = ChildrenNamed(L"MuxMan.exe");
        ASSERT_EQ(1u, children.size());
        tool.Reset(::OpenProcess(SYNCHRONIZE | PROCESS_TERMINATE, FALSE, children[0]));
        ASSERT_TRUE(tool);
        int32_t progress = -1;
        EXPECT_FALSE(vobsmith->PollProgress(&progress)) << "the tool runs";
    }
    const bool ended = ::WaitForSingleObject(tool.Get(), 5000) == WAIT_OBJECT_0;
    if (!ended) ::TerminateProcess(tool.Get(), 1);
    EXPECT_TRUE(ended) << "the tool outlived the release";
    EXPECT_FALSE(testing::FolderExists(job.Work()));
}

TEST(Vobsmith, ReleaseRemovesTheWorkFolderAtTheLastReference) {
    RUN_IN_INSTALL_COPY();
    win::Library library((ModuleFolder() + L"Vobsmith.dll").c_str());
    SharedFolder output;
    const std::wstring work = output.Windows(L"muxmanfile");
    ASSERT_TRUE(testing::WriteFileBytes(output.Windows(L"keep.txt"), "stays"));

    // Before SetProject there is no work folder of its own: a folder of that name stays.
    ASSERT_TRUE(::CreateDirectoryW(work.c_str(), nullptr));
    {
        PlugPtr<I_Vobsmith> vobsmith;
        ASSERT_TRUE(vobsmith.Create("Vobsmith"));
        EXPECT_EQ(0, vobsmith->GetStatus());
    }
    EXPECT_TRUE(testing::FolderExists(work));
    ASSERT_TRUE(::RemoveDirectoryW(work.c_str()));

    // After SetProject the work folder exists; it goes with the last reference,
    // with whatever is in it, read-only files too.
    {
        PlugPtr<I_Vobsmith> vobsmith;
        ASSERT_TRUE(vobsmith.Create("Vobsmith"));
        vobsmith->SetProject(output.Windows().c_str(), output.Windows(L"temp").c_str(), false, L"");
        EXPECT_EQ(1, vobsmith->GetStatus());
        ASSERT_TRUE(testing::FolderExists(work));
        ASSERT_TRUE(testing::WriteFileBytes(work + L"\\page.bmp", "x"));
        ::SetFileAttributesW((work + L"\\page.bmp").c_str(), FILE_ATTRIBUTE_READONLY);
        EXPECT_EQ(2, vobsmith->AddRef());
        vobsmith->Release();
        EXPECT_TRUE(testing::FolderExists(work)) << "one reference is left";
    }
    EXPECT_FALSE(testing::FolderExists(work));
    EXPECT_TRUE(testing::FileExists(output.Windows(L"keep.txt")));
}

TEST(Vobsmith, EmptyTrackListStartsNothing) {
    RUN_IN_INSTALL_COPY();
    win::Library library((ModuleFolder() + L"Vobsmith.dll").c_str());
    SharedFolder output;
    PlugPtr<I_Vobsmith> vobsmith;
    ASSERT_TRUE(vobsmith.Create("Vobsmith"));
    int32_t progress = -1;
    EXPECT_FALSE(vobsmith->StartMux()) << "no project yet";
    EXPECT_TRUE(vobsmith->PollProgress(&progress));
    EXPECT_EQ(0, progress);

    ASSERT_TRUE(testing::WriteFileBytes(kLog, "Segment_Main3_scn3 "));
    vobsmith->SetProject(output.Windows().c_str(), output.Windows(L"temp").c_str(), false, L"");
    EXPECT_FALSE(vobsmith->StartMux()) << "no track";
    progress = -1;
    EXPECT_TRUE(vobsmith->PollProgress(&progress));
    EXPECT_EQ(0, progress) << "no track, no progress";
    EXPECT_FALSE(testing::FileExists(output.Windows(L"muxmanfile\\0.bmp")));
    EXPECT_FALSE(testing::FileExists(output.Windows(L"muxmanfile\\mxpqorvel200804031654.mxp")));
}

TEST(Vobsmith, SetProjectReplacesTheSharedPictures) {
    RUN_IN_INSTALL_COPY();
    win::Library library((ModuleFolder() + L"Vobsmith.dll").c_str());
    SharedFolder output;
    ASSERT_TRUE(testing::WriteFileBytes(L"c:\\SubPic.bmp", "stale"));
    ASSERT_TRUE(testing::WriteFileBytes(L"c:\\MainBkPic.bmp", "stale"));
    PlugPtr<I_Vobsmith> vobsmith;
    ASSERT_TRUE(vobsmith.Create("Vobsmith"));
    vobsmith->SetProject(output.Windows().c_str(), output.Windows(L"temp").c_str(), false, L"");
    EXPECT_EQ(testing::ReadFileBytes(DataFolder() + L"SubPic.bmp"), testing::ReadFileBytes(L"c:\\SubPic.bmp"));
    EXPECT_EQ(testing::ReadFileBytes(DataFolder() + L"MainBkPic.bmp"), testing::ReadFileBytes(L"c:\\MainBkPic.bmp"));
}

TEST(Vobsmith, SelfTestRunsItsDemonstrationToTheEnd) {
    RUN_IN_INSTALL_COPY();
    win::Library library((ModuleFolder() + L"Vobsmith.dll").c_str());
    PlugPtr<I_Vobsmith> vobsmith;
    ASSERT_TRUE(vobsmith.Create("Vobsmith"));
    EXPECT_TRUE(vobsmith->SelfTest());
    const std::string log = testing::ReadFileBytes(kLog);
    EXPECT_NE(std::string::npos, log.find("Project c:\\VobsmithSelfTest\\muxmanfile\\mxpqorvel200804031654.mxp")) << log;
    EXPECT_FALSE(testing::FolderExists(L"c:\\VobsmithSelfTest\\muxmanfile")) << "its run was released";
    EXPECT_EQ(0, vobsmith->GetStatus()) << "the caller's object is untouched";
    testing::DeleteFolderTree(L"c:\\VobsmithSelfTest");
}

}  // namespace
