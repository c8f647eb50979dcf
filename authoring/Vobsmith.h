// The DVD-Video authoring component: takes the track list, draws the menu
// pages, writes the authoring tool's project file, runs the tool and reports
// its progress from the tool's log until the tool has ended.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

#include "authoring/PageLayout.h"
#include "authoring/TrackList.h"
#include "interfaces/I_Vobsmith.h"
#include "win/Handle.h"

// The authoring tool's process while it runs; empty when none was started.
struct ProcessRecord {
    win::Handle process;
    win::Handle thread;
    DWORD processId = 0;
    DWORD threadId = 0;

    void Clear() {
        process.Reset();
        thread.Reset();
        processId = 0;
        threadId = 0;
    }
};

class Vobsmith final : public I_Vobsmith {
public:
    Vobsmith() = default;
    Vobsmith(const Vobsmith&) = delete;
    Vobsmith& operator=(const Vobsmith&) = delete;

    bool __stdcall InitInstance() override;
    int32_t __stdcall AddRef() override;
    void __stdcall Release() override;
    bool __stdcall SelfTest() override;
    int32_t __stdcall SetProject(const wchar_t* outputFolder, const wchar_t* sourceFolder, bool isPAL,
                                 const wchar_t* backgroundBmp) override;
    bool __stdcall AddTrack(int64_t duration, const wchar_t* title) override;
    bool __stdcall StartMux() override;
    bool __stdcall PollProgress(int32_t* progress) override;
    int64_t __stdcall GetStatus() override;

private:
    ~Vobsmith() = default;

    int32_t SetProjectFolders(const std::wstring& output, const std::wstring& sourceFolder, bool isPAL,
                              const std::wstring& backgroundBmp);
    bool StartRun();
    bool Poll(int32_t* progress);
    static bool RunDemonstration();
    bool DrawTrackPages();
    bool DrawMainPage();
    bool WriteProject();
    void RunProgram(const std::wstring& commandLine);
    void EndRunningTool();
    int32_t ReadLastScene();
    menu::PageGrid Grid() const;

    int32_t m_RefCount = 1;
    TrackList m_Tracks;
    std::wstring m_WorkFolder;
    std::wstring m_SourceFolder;
    bool m_IsPAL = false;
    int32_t m_Columns = 0;
    int32_t m_Rows = 0;
    int32_t m_RowHeight = 0;
    int32_t m_TopMargin = 0;
    int64_t m_Status = 0;
    std::wstring m_ProjectFile;
    std::wstring m_SubPicture;
    std::wstring m_Background;
    std::wstring m_MainStill;
    std::wstring m_Destination;
    ProcessRecord m_Process;
};

// The factory the library registers under "Vobsmith".
I_Plug* CreateVobsmith();

// The fixed files the authoring tool and the component share, and the tool itself.
namespace authoring_paths {
constexpr wchar_t kLogFile[] = L"c:\\muxman.log";
constexpr wchar_t kSubPicture[] = L"c:\\SubPic.bmp";
constexpr wchar_t kMainStill[] = L"c:\\MainBkPic.bmp";
constexpr wchar_t kProjectName[] = L"\\mxpqorvel200804031654.mxp";
constexpr wchar_t kDataFolder[] = L"sys\\soft\\Sonorbay\\Vobsmith\\";  // below the module folder
constexpr wchar_t kProgram[] = L"MuxMan.exe";
}  // namespace authoring_paths

// Removes a folder with everything in it through the shell, silently.
void DeleteWorkFolder(const std::wstring& folder);
