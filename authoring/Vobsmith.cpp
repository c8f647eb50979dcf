#include "authoring/Vobsmith.h"

#include <shellapi.h>

#include <vector>

#include "authoring/MenuPages.h"
#include "authoring/ProjectFile.h"
#include "authoring/SceneLog.h"
#include "framework/ModuleFolder.h"
#include "framework/Plug/PlugAutoPtr"
#include "win/AnsiText.h"

namespace {

static_assert(sizeof(wchar_t) == sizeof(char16_t), "titles are kept as the UTF-16 they arrive in");

constexpr DWORD kExitPollMs = 10;
// How long a release waits for a tool it ends to be gone.
constexpr DWORD kEndToolMs = 5000;

// No exception crosses the component's interface: one thrown inside (running
// out of memory) becomes the operation's failure answer.
template <class Result, class Body>
Result Guarded(Result failure, Body&& body) {
    try {
        return body();
    } catch (...) {
        return failure;
    }
}

// Diagnostics go to the standard output, which a windowed host does not show.
void WriteStandardOutput(const char* line) {
    HANDLE out = ::GetStdHandle(STD_OUTPUT_HANDLE);
    if (out == nullptr || out == INVALID_HANDLE_VALUE) return;
    DWORD written = 0;
    ::WriteFile(out, line, static_cast<DWORD>(std::char_traits<char>::length(line)), &written, nullptr);
    ::WriteFile(out, "\r\n", 2, &written, nullptr);
}

std::wstring Text(const wchar_t* text) { return text ? std::wstring(text) : std::wstring(); }

// A path that holds a blank would fall apart into two arguments.
std::wstring ArgumentForPath(const std::wstring& path) {
    return path.find(L' ') == std::wstring::npos ? path : L"\"" + path + L"\"";
}

void CopyDataPicture(const wchar_t* name, const wchar_t* to) {
    const std::wstring from = ModuleFolder() + authoring_paths::kDataFolder + name;
    ::CopyFileW(from.c_str(), to, FALSE);
}

}  // namespace

bool __stdcall Vobsmith::InitInstance() { return true; }

int32_t __stdcall Vobsmith::AddRef() { return ++m_RefCount; }

void __stdcall Vobsmith::Release() {
    if (--m_RefCount != 0) return;
    EndRunningTool();
    if (!m_WorkFolder.empty()) DeleteWorkFolder(m_WorkFolder);
    delete this;
}

// A run its caller gave up on (it stopped polling before the end) must not go
// on writing into the output or keep its files in the work folder open.
void Vobsmith::EndRunningTool() {
    if (!m_Process.process) return;
    ::TerminateProcess(m_Process.process.Get(), 1);
    ::WaitForSingleObject(m_Process.process.Get(), kEndToolMs);
    m_Process.Clear();
}

int32_t __stdcall Vobsmith::SetProject(const wchar_t* outputFolder, const wchar_t* sourceFolder, bool isPAL,
                                       const wchar_t* backgroundBmp) {
    return Guarded(0, [&] { return SetProjectFolders(Text(outputFolder), Text(sourceFolder), isPAL, Text(backgroundBmp)); });
}

int32_t Vobsmith::SetProjectFolders(const std::wstring& output, const std::wstring& sourceFolder, bool isPAL,
                                    const std::wstring& backgroundBmp) {
    m_WorkFolder = output + L"\\muxmanfile";
    ::CreateDirectoryW(m_WorkFolder.c_str(), nullptr);
    m_SourceFolder = sourceFolder;
    m_ProjectFile = m_WorkFolder + authoring_paths::kProjectName;
    m_Destination = output + L"\\VIDEO_TS";
    m_Background = backgroundBmp;
    CopyDataPicture(L"SubPic.bmp", authoring_paths::kSubPicture);
    m_SubPicture = authoring_paths::kSubPicture;
    CopyDataPicture(L"MainBkPic.bmp", authoring_paths::kMainStill);
    m_MainStill = authoring_paths::kMainStill;
    m_IsPAL = isPAL;
    m_Columns = 3;
    m_Rows = 11;
    m_RowHeight = 30;
    m_TopMargin = 40;
    m_Status = 1;
    return 1;
}

bool __stdcall Vobsmith::AddTrack(int64_t duration, const wchar_t* title) {
    return Guarded(false, [&] {
        const std::wstring text = Text(title);
        m_Tracks.push_back({std::u16string(text.begin(), text.end()), duration});
        return true;
    });
}

bool __stdcall Vobsmith::StartMux() {
    return Guarded(false, [this] { return StartRun(); });
}

bool Vobsmith::StartRun() {
    m_Process.Clear();
    // Without a project or a track there is nothing to draw or author, and no
    // tool is started; polling then answers at once.
    if (m_Status == 0 || m_Tracks.empty()) return false;

    DrawTrackPages();
    DrawMainPage();
    WriteProject();

    const std::wstring commandLine = L"\"" + ModuleFolder() + authoring_paths::kDataFolder + authoring_paths::kProgram +
                                     L"\" " + ArgumentForPath(m_ProjectFile) + L" -run";
    ::DeleteFileW(authoring_paths::kLogFile);
    RunProgram(commandLine);
    return true;
}

// A failure inside ends the polling, so the caller never waits forever.
bool __stdcall Vobsmith::PollProgress(int32_t* progress) {
    return Guarded(true, [&] { return Poll(progress); });
}

bool Vobsmith::Poll(int32_t* progress) {
    const uint32_t tracks = static_cast<uint32_t>(m_Tracks.size());
    int32_t value = scenelog::ProgressOfScene(ReadLastScene(), tracks);
    bool ended = true;
    if (m_Process.process) {
        ended = ::WaitForSingleObject(m_Process.process.Get(), kExitPollMs) != WAIT_TIMEOUT;
        // A tool that ended while its log was being read may have written more:
        // the answer that ends the polling carries the log's final state.
        if (ended) {
            value = scenelog::ProgressOfScene(ReadLastScene(), tracks);
            m_Process.Clear();
        }
    }
    if (progress) *progress = value;
    return ended;
}

int64_t __stdcall Vobsmith::GetStatus() { return m_Status; }

bool __stdcall Vobsmith::SelfTest() {
    return Guarded(false, [] { return RunDemonstration(); });
}

// A demonstration run of its own, so the caller's project stays as it is.
bool Vobsmith::RunDemonstration() {
    constexpr wchar_t kOutput[] = L"c:\\VobsmithSelfTest";
    constexpr wchar_t kAudio[] = L"c:\\VobsmithSelfTest\\temp";
    constexpr int kTracks = 20;
    constexpr int64_t kStep = 700000000;  // 70 s
    constexpr DWORD kLongestRunMs = 10 * 60 * 1000;

    ::CreateDirectoryW(kOutput, nullptr);
    ::CreateDirectoryW(kAudio, nullptr);
    PlugPtr<I_Vobsmith> run;
    *&run = new Vobsmith;
    const std::wstring background = ModuleFolder() + authoring_paths::kDataFolder + L"DefBMP\\background.bmp";
    run->SetProject(kOutput, kAudio, false, background.c_str());
    for (int i = 0; i < kTracks; ++i) run->AddTrack(kStep * i, L"titlename");
    run->StartMux();
    int32_t progress = 0;
    bool ended = false;
    const DWORD start = ::GetTickCount();
    while (!(ended = run->PollProgress(&progress)) && ::GetTickCount() - start < kLongestRunMs) {
    }
    return ended;
}

menu::PageGrid Vobsmith::Grid() const { return {m_Columns, m_Rows, m_RowHeight, m_TopMargin}; }

bool Vobsmith::DrawTrackPages() {
    return menu::DrawTrackPages({m_WorkFolder, m_Background, m_IsPAL, Grid(), &m_Tracks});
}

bool Vobsmith::DrawMainPage() {
    return menu::DrawMainPage({m_WorkFolder, m_Background, m_IsPAL, Grid(), &m_Tracks});
}

bool Vobsmith::WriteProject() {
    // The project file is single-byte text in the system's ANSI code page.
    mxp::ProjectInputs inputs;
    inputs.destination = win::AnsiFromWide(m_Destination);
    inputs.sourceFolder = win::AnsiFromWide(m_SourceFolder);
    inputs.workFolder = win::AnsiFromWide(m_WorkFolder);
    inputs.subPicture = win::AnsiFromWide(m_SubPicture);
    inputs.mainStill = win::AnsiFromWide(m_MainStill);
    inputs.isPAL = m_IsPAL;
    inputs.grid = Grid();
    for (const TrackEntry& track : m_Tracks) inputs.durations.push_back(track.duration);
    const std::string text = mxp::ProjectText(inputs);

    win::Handle file(::CreateFileW(m_ProjectFile.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                   FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return false;
    DWORD written = 0;
    ::WriteFile(file.Get(), text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    return true;
}

void Vobsmith::RunProgram(const std::wstring& commandLine) {
    m_Process.Clear();
    std::vector<wchar_t> line(commandLine.begin(), commandLine.end());
    line.push_back(L'\0');
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    if (!::CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info)) {
        WriteStandardOutput("CreateProcess failed");
        return;
    }
    m_Process.process.Reset(info.hProcess);
    m_Process.thread.Reset(info.hThread);
    m_Process.processId = info.dwProcessId;
    m_Process.threadId = info.dwThreadId;
}

int32_t Vobsmith::ReadLastScene() {
    win::Handle log(::CreateFileW(authoring_paths::kLogFile, GENERIC_READ,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!log) {
        WriteStandardOutput("can't open log file");
        return 0;
    }
    scenelog::SceneLogScanner scanner;
    char buffer[64 * 1024];
    DWORD got = 0;
    while (::ReadFile(log.Get(), buffer, sizeof buffer, &got, nullptr) && got > 0) scanner.Feed(buffer, got);
    return scanner.Finish();
}

void DeleteWorkFolder(const std::wstring& folder) {
    const DWORD attributes = ::GetFileAttributesW(folder.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY)) return;
    // The shell takes a list of names that ends with an empty one.
    std::vector<wchar_t> list(folder.begin(), folder.end());
    list.push_back(L'\0');
    list.push_back(L'\0');
    SHFILEOPSTRUCTW operation{};
    operation.hwnd = nullptr;
    operation.wFunc = FO_DELETE;
    operation.pFrom = list.data();
    // No confirmation, no progress and no error box: nothing may wait for a user here.
    operation.fFlags = FOF_NOCONFIRMATION | FOF_SILENT | FOF_NOERRORUI;
    ::SHFileOperationW(&operation);
}

I_Plug* CreateVobsmith() { return new Vobsmith; }
