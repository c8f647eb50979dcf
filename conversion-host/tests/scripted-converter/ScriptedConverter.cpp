#include "conversion-host/tests/scripted-converter/ScriptedConverter.h"

#include "conversion-host/tests/harness/TestText.h"
#include "conversion-proxy/protocol/EventRecord.h"
#include "framework/ModuleFolder.h"
#include "framework/PlugRegistry.h"
#include "interfaces/I_Transmute.h"
#include "interfaces/TransmuteProtocol.h"
#include "win/Handle.h"

#include <windows.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <cwctype>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

using namespace TransmuteProtocol;
using conversiontest::AsciiText;
using conversiontest::HexText;
using transmute::EventRecord;
using transmute::MakeEvent;

namespace {

// A pause between two events: message 0, its length in values[0].
constexpr uint32_t kSleep = 0;

struct EventName {
    uint32_t message;
    const char* name;
};
constexpr EventName kEventNames[] = {
    {kInitialization, "Initialization"}, {kGettingInfo, "GettingInfo"}, {kSetPosFailed, "SetPosFailed"},
    {kFileInfo, "FileInfo"},             {kFileStart, "FileStart"},     {kFailed, "Failed"},
    {kNotify, "Notify"},
};

uint32_t MessageNamed(const std::string& name) {
    for (const EventName& e : kEventNames)
        if (name == e.name) return e.message;
    return kSleep;
}

const char* NameOf(uint32_t message) {
    for (const EventName& e : kEventNames)
        if (message == e.message) return e.name;
    return "?";
}

struct Script {
    bool active = false;  // inside the conversion host, with a script
    unsigned loadDelayMs = 0;
    bool initFails = false;
    int startRefusals = 0;
    int stopRefusals = 0;
    unsigned taskMs = 0;
    bool progressFirstOnly = false;
    bool raiseInStart = false;
    std::vector<EventRecord> events;
};

std::wstring FolderFromEnvironment() {
    wchar_t folder[MAX_PATH] = {};
    const DWORD length = ::GetEnvironmentVariableW(SCRIPTED_CONVERTER_FOLDER_VARIABLE, folder, MAX_PATH);
    return length > 0 && length < MAX_PATH ? std::wstring(folder) : std::wstring();
}

bool InsideConversionHost() {
    wchar_t path[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring name = path;
    name = name.substr(name.find_last_of(L'\\') + 1);
    for (wchar_t& c : name) c = static_cast<wchar_t>(std::towlower(c));
    return name == L"transmuteexe.exe";
}

std::u16string FromUtf8(const std::string& text) {
    if (text.empty()) return std::u16string();
    const int n = ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<size_t>(n), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), &wide[0], n);
    return std::u16string(wide.begin(), wide.end());
}


void ParseLine(const std::string& line, Script& script) {
    std::istringstream in(line);
    std::string keyword;
    if (!(in >> keyword) || keyword[0] == '#') return;
    if (keyword == "load_delay_ms") in >> script.loadDelayMs;
    else if (keyword == "init_fails") script.initFails = true;
    else if (keyword == "start_refusals") in >> script.startRefusals;
    else if (keyword == "stop_refusals") in >> script.stopRefusals;
    else if (keyword == "task_ms") in >> script.taskMs;
    else if (keyword == "progress_first_only") script.progressFirstOnly = true;
    else if (keyword == "raise_in_start") script.raiseInStart = true;
    else if (keyword == "Burst") {
        int count = 0, fileInfoEvery = 0;
        in >> count >> fileInfoEvery;
        for (int i = 0; i < count; ++i) {
            script.events.push_back(MakeEvent(kFailed, 0, i));
            script.events.push_back(MakeEvent(kNotify, 0, 1000000 + i));
            if (i % 10 == 0)
                script.events.push_back(MakeEvent(kFileStart, 0, i, -i, 2 * i, 7, AsciiText("burst " + std::to_string(i))));
            if (fileInfoEvery > 0 && i % fileInfoEvery == 0) script.events.push_back(MakeEvent(kFileInfo, 0, i, 1));
        }
    } else if (keyword == "Sleep") {
        int32_t ms = 0;
        in >> ms;
        script.events.push_back(MakeEvent(kSleep, 0, ms));
    } else {
        const bool fill = keyword == "FileStartFill";
        EventRecord event = MakeEvent(fill ? kFileStart : MessageNamed(keyword), 0);
        if (event.message == kSleep) return;  // not an event
        in >> event.task;
        const int valueCount =
            event.message == kFileStart ? 4 : event.message == kFileInfo ? 2 : (event.message == kFailed || event.message == kNotify) ? 1 : 0;
        for (int i = 0; i < valueCount; ++i) in >> event.values[i];
        if (fill) {
            unsigned code = 0, count = 0;
            in >> code >> count;
            event.text.assign(count, static_cast<char16_t>(code));
        } else if (event.message == kFileStart) {
            std::string rest;
            std::getline(in, rest);
            if (!rest.empty() && rest[0] == ' ') rest.erase(0, 1);
            event.text = FromUtf8(rest);
        }
        script.events.push_back(event);
    }
}

// The script and the report of this process, set up while the library loads.
class Session {
public:
    Session() {
        if (!InsideConversionHost()) return;
        folder_ = FolderFromEnvironment();
        if (folder_.empty()) return;
        std::string text;
        {
            win::Handle file(::CreateFileW((folder_ + L"script.txt").c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                           OPEN_EXISTING, 0, nullptr));
            if (!file) return;
            char buffer[4096];
            DWORD got = 0;
            while (::ReadFile(file.Get(), buffer, sizeof buffer, &got, nullptr) && got > 0) text.append(buffer, got);
        }
        std::istringstream lines(text);
        std::string line;
        while (std::getline(lines, line)) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            ParseLine(line, script_);
        }
        report_.Reset(::CreateFileW((folder_ + L"report.txt").c_str(), FILE_APPEND_DATA,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS, 0, nullptr));
        script_.active = true;
        Report("load");
        if (script_.loadDelayMs > 0) ::Sleep(script_.loadDelayMs);
    }

    const Script& script() const { return script_; }

    void Report(const std::string& line) {
        if (!report_) return;
        std::lock_guard<std::mutex> lock(mutex_);
        const std::string text = line + "\n";
        DWORD written = 0;
        ::WriteFile(report_.Get(), text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    }

private:
    Script script_;
    std::wstring folder_;
    win::Handle report_;
    std::mutex mutex_;
};

Session& TheSession() {
    static Session session;
    return session;
}

class ScriptedConverter final : public I_Transmute {
public:
    ScriptedConverter() : script_(TheSession().script()) { TheSession().Report("create"); }

    bool __stdcall InitInstance() override {
        TheSession().Report(std::string("InitInstance ") + (script_.initFails ? "0" : "1"));
        return !script_.initFails;
    }
    int32_t __stdcall AddRef() override { return ++refs_; }
    void __stdcall Release() override {
        if (--refs_ != 0) return;
        StopWorker();
        TheSession().Report("Release");
        delete this;
    }

    bool __stdcall SelfTest() override { return true; }
    bool __stdcall SetEventSink(I_TransmuteEvent* sink) override {
        sink_ = sink;
        TheSession().Report("SetEventSink");
        return true;
    }
    bool __stdcall SetOptions(TransmuteOptions options) override {
        TheSession().Report("SetOptions " + HexText(&options, sizeof options));
        return true;
    }
    bool __stdcall AddTask(const ItemInfo* task) override {
        TheSession().Report("AddTask " + HexText(task, sizeof *task));
        return true;
    }
    bool __stdcall Start() override {
        if (Refuses(&startRefusals_, script_.startRefusals, "Start")) return false;
        if (script_.raiseInStart) {
            RaiseEvents();
        } else {
            worker_ = std::thread([this] { RaiseEvents(); });
        }
        return true;
    }
    bool __stdcall Stop() override {
        if (Refuses(&stopRefusals_, script_.stopRefusals, "Stop")) return false;
        StopWorker();
        return true;
    }
    bool __stdcall GetProgress(int32_t* progress, int32_t* second, int32_t* third) override {
        ++progressCalls_;
        int32_t value = 0;
        bool finished = false;
        if (eventsDone_) {
            const DWORD elapsed = ::GetTickCount() - doneTick_;
            value = script_.taskMs == 0 || elapsed >= script_.taskMs
                        ? 10000
                        : static_cast<int32_t>(static_cast<uint64_t>(elapsed) * 10000 / script_.taskMs);
            finished = script_.taskMs == 0 || elapsed >= script_.taskMs;
        }
        *progress = value;
        if (!script_.progressFirstOnly) {
            *second = progressCalls_;
            *third = -1234567;
        }
        TheSession().Report(std::string("GetProgress ") + (finished ? "1 " : "0 ") + std::to_string(value));
        return finished;
    }
    bool __stdcall Pause() override {
        TheSession().Report("Pause");
        return true;
    }
    bool __stdcall Resume() override {
        TheSession().Report("Resume");
        return true;
    }
    bool __stdcall SetFlags(bool first, bool second) override {
        TheSession().Report(std::string("SetFlags ") + (first ? "1 " : "0 ") + (second ? "1" : "0"));
        return true;
    }

private:
    // Answers the first `limit` calls with false; reports each answer.
    static bool Refuses(int* refused, int limit, const char* operation) {
        const bool refuses = *refused < limit;
        if (refuses) ++*refused;
        TheSession().Report(std::string(operation) + (refuses ? " 0" : " 1"));
        return refuses;
    }

    void StopWorker() {
        stopping_ = true;
        if (worker_.joinable()) worker_.join();
    }

    void RaiseEvents() {
        for (const EventRecord& e : script_.events) {
            if (stopping_) break;
            if (e.message == kSleep) {
                ::Sleep(static_cast<DWORD>(e.values[0]));
                continue;
            }
            if (sink_ == nullptr) break;
            bool result = false;
            switch (e.message) {
            case kInitialization: result = sink_->OnInitialization(e.task); break;
            case kGettingInfo: result = sink_->OnGettingInfo(e.task); break;
            case kSetPosFailed: result = sink_->OnSetPosFailed(e.task); break;
            case kFileInfo: result = sink_->OnFileInfo(e.task, e.values[0], e.values[1]); break;
            case kFileStart:
                result = sink_->OnFileStart(e.task, reinterpret_cast<const wchar_t*>(e.text.c_str()), e.values[0],
                                            e.values[1], e.values[2], e.values[3]);
                break;
            case kFailed: result = sink_->OnFailed(e.task, e.values[0]); break;
            case kNotify: result = sink_->OnNotify(e.task, e.values[0]); break;
            }
            TheSession().Report(std::string("event ") + NameOf(e.message) + (result ? " 1" : " 0"));
        }
        TheSession().Report("events done");
        doneTick_ = ::GetTickCount();
        eventsDone_ = true;
    }

    const Script& script_;
    int32_t refs_ = 1;
    I_TransmuteEvent* sink_ = nullptr;
    int startRefusals_ = 0;
    int stopRefusals_ = 0;
    int32_t progressCalls_ = 0;
    std::thread worker_;
    std::atomic<bool> stopping_{false};
    std::atomic<bool> eventsDone_{false};
    std::atomic<DWORD> doneTick_{0};
};

I_Plug* CreateScriptedConverter() { return new ScriptedConverter; }

// The session (script, report, load delay) comes first, then the registration.
struct SessionAtLoad {
    SessionAtLoad() { TheSession(); }
} s_sessionAtLoad;

PlugStandard::AutoReg s_registration("Transmute", &CreateScriptedConverter);

}  // namespace
