// The conversion component through its interface, as the conversion host
// uses it: created by name, events into a sink, progress by polling. Its MP2
// files are judged by ffprobe and ffmpeg, Linux programs run from the test.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <functional>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "framework/Plug/PlugAutoPtr"
#include "interfaces/I_Transmute.h"
#include "testing/file_util.h"
#include "testing/linux_tool.h"
#include "win/Handle.h"

namespace {

// A fresh folder, with the Unix path under which the Linux tools see it.
class SharedFolder {
public:
    // unix_ is computed from folder_, which works because folder_ is declared first and so
    // initialised first.
    SharedFolder() : folder_(testing::MakeTempFolder(L"transmute")), unix_(testing::UnixPath(folder_)) {
        EXPECT_FALSE(folder_.empty());
        EXPECT_FALSE(unix_.empty());
        if (!unix_.empty() && unix_.back() != '/') unix_ += '/';
    }
    // The tests end their converters before the folder goes, since Windows does not delete a file
    // that is still open without delete sharing.
    ~SharedFolder() { testing::DeleteFolderTree(folder_); }
    std::wstring windows(const std::string& file = "") const { return folder_ + testing::Widen(file); }
    std::string unix(const std::string& file = "") const { return unix_ + file; }

private:
    std::wstring folder_;
    std::string unix_;
};

// Runs a Linux reference tool; the words of the command are separated by
// single blanks (no argument holds one).
int Tool(const std::string& commandLine, std::string* output) {
    std::vector<std::string> argv;
    std::istringstream words(commandLine);
    // Extraction skips white space, so each word becomes one argument and no shell or quoting is
    // involved.
    for (std::string word; words >> word;) argv.push_back(word);
    return testing::RunLinuxCommand(argv, 60000, output);
}

// Makes a WAVE file with sox: `synth` is what follows sox's "synth" effect.
void MakeWav(const SharedFolder& dir, const std::string& name, int rate, int channels, const std::string& synth) {
    std::string out;
    // For rate 48000, 2 channels and "0.5 sine 440" sox writes half a second of a 440 Hz tone in
    // 16-bit stereo. A failed ASSERT here leaves this helper only; the calling test goes on and
    // fails at a later step.
    ASSERT_EQ(0, Tool("sox -n -r " + std::to_string(rate) + " -c " + std::to_string(channels) + " -b 16 " +
                          dir.unix(name) + " synth " + synth,
                      &out))
        << out;
}

// Records every event, in order, as text.
class RecordingSink final : public I_TransmuteEvent {
public:
    // The events may come from the converter's worker while the test reads them, so all access to
    // the recorded data goes through lock_.
    bool __stdcall OnGettingInfo(int32_t i) override { return Add("info " + std::to_string(i)); }
    bool __stdcall OnSetPosFailed(int32_t i) override { return Add("setposfailed " + std::to_string(i)); }
    bool __stdcall OnInitialization(int32_t i) override { return Add("init " + std::to_string(i)); }
    bool __stdcall OnFileStart(int32_t i, const wchar_t* text, int32_t a, int32_t b, int32_t c, int32_t d) override {
        // Add takes the lock itself and std::mutex is not recursive, so this call has to come
        // before the lock below.
        Add("start " + std::to_string(i));
        std::lock_guard<std::mutex> hold(lock_);
        startText_ = text ? text : L"";
        startValues_ = {a, b, c, d};
        return true;
    }
    bool __stdcall OnFailed(int32_t i, int32_t value) override {
        return Add("failed " + std::to_string(i) + " " + std::to_string(value));
    }
    bool __stdcall OnNotify(int32_t i, int32_t value) override {
        return Add("notify " + std::to_string(i) + " " + std::to_string(value));
    }
    bool __stdcall OnFileInfo(int32_t i, int32_t low, int32_t high) override {
        // Both halves go through uint32_t so that a low half with its top bit set is not
        // sign-extended. A duration of 300 s is 3000000000 units of 100 ns; its low half arrives
        // as -1294967296 and with a high half of 0 still gives 3000000000.
        const int64_t duration = (static_cast<int64_t>(static_cast<uint32_t>(high)) << 32) | static_cast<uint32_t>(low);
        return Add("fileinfo " + std::to_string(i) + " " + std::to_string(duration));
    }
    // Returns a copy, so the caller can compare it while further events are being added.
    std::vector<std::string> events() {
        std::lock_guard<std::mutex> hold(lock_);
        return events_;
    }
    std::wstring startText() {
        std::lock_guard<std::mutex> hold(lock_);
        return startText_;
    }
    std::vector<int32_t> startValues() {
        std::lock_guard<std::mutex> hold(lock_);
        return startValues_;
    }

private:
    bool Add(const std::string& e) {
        std::lock_guard<std::mutex> hold(lock_);
        events_.push_back(e);
        return true;
    }
    std::mutex lock_;
    std::vector<std::string> events_;
    std::wstring startText_;
    std::vector<int32_t> startValues_;
};

ItemInfo Task(int32_t index, const std::wstring& source, const std::wstring& destination) {
    ItemInfo t;
    // With everything zeroed, the range fields are 0 as well, and the tests expect such a task to
    // convert the whole source.
    std::memset(&t, 0, sizeof t);
    t.taskIndex = index;
    CopyToField(t.sourcePath, source.c_str());
    CopyToField(t.destinationPath, destination.c_str());
    return t;
}

// Asks whether the library is in this process at all, whichever test loaded it.
bool SettingsStandInLoaded() { return ::GetModuleHandleW(L"transmute_test_settings.dll") != nullptr; }

// The component in a fresh instance. Its library (and, when asked for, the
// stand-in settings component) stays loaded for the rest of the process, as
// the conversion host keeps its plug-ins.
class Converter {
public:
    explicit Converter(bool withSettings) {
        if (withSettings) {
            // A function-local static loads the library at the first call that gets here and keeps
            // it until the process ends. It comes before the converter, so the settings component
            // is already registered when a conversion looks for it.
            static win::Library settings((testing::TestBinDir() + L"transmute_test_settings.dll").c_str());
            EXPECT_TRUE(settings);
        }
        static win::Library library((testing::AppDir() + L"PlugDll\\Transmute.dll").c_str());
        EXPECT_TRUE(library) << "PlugDll\\Transmute.dll does not load";
        // A constructor cannot use the ASSERT macros, which return from the function. A failure is
        // recorded here, and each test then stops at its own check of the converter.
        EXPECT_TRUE(converter_.Create("Transmute")) << "\"Transmute\" is not registered";
        if (converter_) {
            EXPECT_TRUE(converter_->SetEventSink(&sink_));
        }
    }
    I_Transmute* operator->() { return converter_.operator->(); }
    explicit operator bool() const { return static_cast<bool>(converter_); }
    RecordingSink& sink() { return sink_; }

    // Polls like the host (with a bound) until GetProgress answers true; the
    // values seen are kept. `onPoll` may act on the converter between polls.
    bool WaitFinished(std::vector<int32_t>* seen, const std::function<void(int32_t)>& onPoll = {}) {
        // The steady clock keeps the 60 s bound independent of changes to the system time.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (std::chrono::steady_clock::now() < deadline) {
            int32_t p = -1, a = -1, b = -1;
            const bool done = converter_->GetProgress(&p, &a, &b);
            // The value is stored before the result is looked at, so the last element belongs to
            // the poll that reported the end.
            if (seen) seen->push_back(p);
            if (done) return true;
            if (onPoll) onPoll(p);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }

private:
    // Members are destroyed in reverse order: the converter is released first, while the sink it
    // reports to still exists. Swapping these two lines would break that.
    RecordingSink sink_;
    PlugPtr<I_Transmute> converter_;
};

// What ffprobe says about the first audio stream; packets holds the size in bytes of each packet,
// which for MP2 is one frame.
struct Probe {
    std::string codec;
    int sampleRate = 0, channels = 0;
    std::vector<int> packets;
};

Probe ProbeFile(const std::string& unixPath) {
    Probe p;
    std::string out;
    EXPECT_EQ(0, Tool("ffprobe -v error -select_streams a:0 -show_entries stream=codec_name,sample_rate,channels -of "
                      "default=nw=1 " +
                          unixPath,
                      &out))
        << out;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        // Removes a CR at the end of the line, which would otherwise become part of the codec
        // name.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // rfind with position 0 matches only at the start of the line. The offsets 11, 12 and 9
        // are the lengths of the three prefixes, so "sample_rate=48000" is read from its first
        // digit.
        if (line.rfind("codec_name=", 0) == 0) p.codec = line.substr(11);
        if (line.rfind("sample_rate=", 0) == 0) p.sampleRate = std::atoi(line.c_str() + 12);
        if (line.rfind("channels=", 0) == 0) p.channels = std::atoi(line.c_str() + 9);
    }
    out.clear();
    EXPECT_EQ(0, Tool("ffprobe -v error -show_entries packet=size -of csv=p=0 " + unixPath, &out)) << out;
    std::istringstream sizes(out);
    // Lines without a positive number, such as empty ones, are not packets.
    for (std::string line; std::getline(sizes, line);)
        if (std::atoi(line.c_str()) > 0) p.packets.push_back(std::atoi(line.c_str()));
    return p;
}

// ffmpeg decodes the whole file; anything on its error output is a fault.
void ExpectCleanDecode(const std::string& unixPath) {
    std::string out;
    // The decoded sound is thrown away by the null format; only the exit code and the messages
    // matter.
    EXPECT_EQ(0, Tool("ffmpeg -nostdin -v error -i " + unixPath + " -f null -", &out));
    EXPECT_EQ(out, "") << "ffmpeg reported errors";
}

void ExpectLeftNothing(const SharedFolder& dir, const std::string& name) {
    EXPECT_FALSE(testing::FileExists(dir.windows(name))) << name;
    // The unfinished output carries the .part suffix, so both names have to be gone after a
    // failure or a stop.
    EXPECT_FALSE(testing::FileExists(dir.windows(name + ".part"))) << name << ".part";
}

struct InputCase {
    const char* name;
    int rate, channels;
};

// GoogleTest finds this overload by its name and prints the case's name instead of the raw bytes
// of the struct.
void PrintTo(const InputCase& c, std::ostream* os) { *os << c.name; }

class ConvertsWav : public ::testing::TestWithParam<InputCase> {};

// Follows one file through the whole interface, from the options to the finished output, and then
// has the result judged by tools that share no code with the converter.
TEST_P(ConvertsWav, ToMp2AtTheConfiguredRate) {
    const InputCase c = GetParam();
    SharedFolder dir;
    MakeWav(dir, "in.wav", c.rate, c.channels, "3 sine 200-8000 vol 0.5");
    ::SetEnvironmentVariableW(L"TRANSMUTE_TEST_BITRATE", L"224");
    {
        Converter t(true);
        ASSERT_TRUE(t);
        // None of these values is 224, so the frame sizes checked at the end can come only from
        // the settings key.
        TransmuteOptions options{0, 0, 0, 0, 0, 0, 160, 0, 1};  // what the user interface passes
        EXPECT_TRUE(t->SetOptions(options));
        const ItemInfo task = Task(0, dir.windows("in.wav"), dir.windows("0.mp2"));
        ASSERT_TRUE(t->AddTask(&task));
        int32_t p = -1, a = -1, b = -1;
        EXPECT_FALSE(t->GetProgress(&p, &a, &b)) << "nothing is finished before the start";
        EXPECT_EQ(p, 0);
        ASSERT_TRUE(t->Start());
        std::vector<int32_t> seen;
        ASSERT_TRUE(t.WaitFinished(&seen));

        // The duration is in units of 100 ns: 3 s are 30000000. The list is compared as a whole,
        // so an extra event fails the test as surely as a missing one.
        const std::vector<std::string> expected = {"init 0", "info 0", "fileinfo 0 30000000", "start 0"};
        EXPECT_EQ(t.sink().events(), expected);
        EXPECT_EQ(t.sink().startText(), dir.windows("in.wav"));
        EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end())) << "progress never goes back";
        // 10000 stands for a finished conversion, that is, hundredths of a percent.
        EXPECT_EQ(seen.back(), 10000);
    }  // released (its thread ended) before the Linux tools run

    EXPECT_FALSE(testing::FileExists(dir.windows("0.mp2.part")));
    const Probe probe = ProbeFile(dir.unix("0.mp2"));
    EXPECT_EQ(probe.codec, "mp2");
    // The output has 48000 Hz and two channels for both inputs, also for the mono one at 44100 Hz.
    EXPECT_EQ(probe.sampleRate, 48000);
    EXPECT_EQ(probe.channels, 2);
    // 3 s at 48000 Hz are 144000 samples per channel, and at 1152 per frame that makes exactly 125
    // frames; the added 1151 rounds a partial frame up.
    EXPECT_EQ(probe.packets.size(), (3u * 48000 + 1151) / 1152) << "the duration within one frame";
    // One frame lasts 1152 / 48000 s = 24 ms, and at 224 kbit/s that is 672 bytes, or 3 bytes for
    // each kbit/s.
    for (int bytes : probe.packets) ASSERT_EQ(bytes, 3 * 224) << "every frame at 224 kbit/s";
    ExpectCleanDecode(dir.unix("0.mp2"));
}

// The lambda turns the case name into the last part of the test name, so it may hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Inputs, ConvertsWav,
                         ::testing::Values(InputCase{"mono44100", 44100, 1}, InputCase{"stereo48000", 48000, 2}),
                         [](const ::testing::TestParamInfo<InputCase>& info) { return std::string(info.param.name); });

// The bit rate of the system settings; 192 when it is no rate a two-channel
// stream can have, or when the key is absent.
TEST(Transmute, TakesTheBitRateFromTheSettings) {
    SharedFolder dir;
    MakeWav(dir, "in.wav", 48000, 2, "0.5 sine 440");
    const struct {
        const wchar_t* setting;  // null: the key is absent
        // The rate in kbit/s that the output must have. 64 and 384 are the lowest and highest
        // settings accepted here; 100 is no Layer II rate at all, and 32 is one for a single
        // channel only.
        int expected;
    } cases[] = {{L"128", 128}, {L"384", 384}, {L"64", 64}, {L"100", 192}, {L"32", 192}, {L"-1", 192}, {nullptr, 192}};
    // The environment outlives each round, so every case sets the variable anew before its
    // converter exists; a null value removes it.
    for (const auto& c : cases) {
        ::SetEnvironmentVariableW(L"TRANSMUTE_TEST_BITRATE", c.setting);
        {
            Converter t(true);
            ASSERT_TRUE(t);
            const ItemInfo task = Task(0, dir.windows("in.wav"), dir.windows("out.mp2"));
            ASSERT_TRUE(t->AddTask(&task));
            ASSERT_TRUE(t->Start());
            ASSERT_TRUE(t.WaitFinished(nullptr));
            // The start event carries the rate in use first, then the sample rate and the channel
            // count of the output.
            EXPECT_EQ(t.sink().startValues(), (std::vector<int32_t>{c.expected, 48000, 2, 0}));
        }
        const Probe probe = ProbeFile(dir.unix("out.mp2"));
        ASSERT_FALSE(probe.packets.empty());
        // The announced rate is not taken on trust: at 128 kbit/s each frame must have 384 bytes,
        // at the default of 192 it must have 576.
        for (int bytes : probe.packets)
            ASSERT_EQ(bytes, 3 * c.expected) << (c.setting ? testing::Narrow(c.setting) : "absent");
    }
}

TEST(Transmute, WithoutASettingsComponentConvertsAt192) {
    // A library loaded by an earlier test stays for the rest of the process, so in a shared
    // process this test could not see the case it is about.
    if (SettingsStandInLoaded()) GTEST_SKIP() << "needs a process of its own (CTest runs every test alone)";
    SharedFolder dir;
    MakeWav(dir, "in.wav", 48000, 2, "0.5 sine 440");
    {
        Converter t(false);
        ASSERT_TRUE(t);
        const ItemInfo task = Task(0, dir.windows("in.wav"), dir.windows("out.mp2"));
        ASSERT_TRUE(t->AddTask(&task));
        ASSERT_TRUE(t->Start());
        ASSERT_TRUE(t.WaitFinished(nullptr));
    }
    const Probe probe = ProbeFile(dir.unix("out.mp2"));
    ASSERT_FALSE(probe.packets.empty());
    // 192 kbit/s for 24 ms are 576 bytes.
    for (int bytes : probe.packets) ASSERT_EQ(bytes, 576);
}

// A source long enough to catch the conversion in the middle.
void MakeLongWav(const SharedFolder& dir) { MakeWav(dir, "long.wav", 48000, 2, "120 pinknoise vol 0.3"); }

// Pauses from inside the polling loop, once the first progress shows, and compares two readings
// taken 400 ms apart.
TEST(Transmute, PauseHoldsTheProgressAndResumeFinishes) {
    SharedFolder dir;
    MakeLongWav(dir);
    {
        Converter t(false);
        ASSERT_TRUE(t);
        const ItemInfo task = Task(0, dir.windows("long.wav"), dir.windows("out.mp2"));
        ASSERT_TRUE(t->AddTask(&task));
        EXPECT_FALSE(t->Pause()) << "nothing to pause before the start";
        ASSERT_TRUE(t->Start());
        bool paused = false;
        std::vector<int32_t> seen;
        ASSERT_TRUE(t.WaitFinished(&seen, [&](int32_t p) {
            // Acts once only, and not before some progress shows, so that the pause falls into a
            // running conversion rather than its preparation.
            if (paused || p <= 0) return;
            // Set before the checks below: an ASSERT in this lambda leaves only the lambda, and
            // the next poll must not try to pause again.
            paused = true;
            ASSERT_TRUE(t->Pause());
            std::this_thread::sleep_for(std::chrono::milliseconds(100));  // the chunk under way ends
            int32_t before = 0, after = 0, x, y;
            EXPECT_FALSE(t->GetProgress(&before, &x, &y));
            std::this_thread::sleep_for(std::chrono::milliseconds(400));
            EXPECT_FALSE(t->GetProgress(&after, &x, &y)) << "a paused conversion does not finish";
            EXPECT_EQ(before, after) << "the progress stands still while paused";
            EXPECT_LT(after, 10000);
            // Without this call the conversion would stay paused and WaitFinished would run into
            // its time limit.
            EXPECT_TRUE(t->Resume());
            EXPECT_FALSE(t->Resume()) << "not paused any more";
        }));
        EXPECT_TRUE(paused) << "the conversion ended before it could be paused";
        EXPECT_EQ(seen.back(), 10000);
    }
    // 120 s are 5760000 samples per channel, exactly 5000 frames, so the pause has neither dropped
    // nor repeated any.
    EXPECT_EQ(ProbeFile(dir.unix("out.mp2")).packets.size(), (120u * 48000 + 1151) / 1152);
}

TEST(Transmute, StopEndsTheConversionAndLeavesNoFile) {
    // A paused worker is not converting and has to notice the stop all the same, so both states
    // are tried, each with its own folder and converter.
    for (bool whilePaused : {false, true}) {
        SharedFolder dir;
        MakeLongWav(dir);
        Converter t(false);
        ASSERT_TRUE(t);
        const ItemInfo task = Task(0, dir.windows("long.wav"), dir.windows("out.mp2"));
        ASSERT_TRUE(t->AddTask(&task));
        ASSERT_TRUE(t->Start());
        bool stopped = false;
        // A stopped conversion must also report itself as finished; otherwise a host that polls
        // would wait for ever.
        ASSERT_TRUE(t.WaitFinished(nullptr, [&](int32_t p) {
            if (stopped || p <= 0) return;
            if (whilePaused) {
                ASSERT_TRUE(t->Pause());
            }
            // Stop may answer false while the worker is still ending, so it is asked again; the
            // hundredth false answer fails the test.
            int tries = 0;
            while (!t->Stop()) ASSERT_LT(++tries, 100) << "Stop never took effect";
            stopped = true;
        }));
        EXPECT_TRUE(stopped);
        // The count is taken after the stop and compared 200 ms later, which would show a worker
        // that still sends events.
        const size_t events = t.sink().events().size();
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        EXPECT_EQ(t.sink().events().size(), events) << "no events after the stop";
        EXPECT_TRUE(t->Stop()) << "a stopped converter stays stopped";
        // Checked while the converter still exists, so the files must go with the stop itself and
        // not with the release.
        ExpectLeftNothing(dir, "out.mp2");
    }
}

// Inputs it cannot read: OnFailed, and the task counts as finished, so the
// next one still runs.
TEST(Transmute, FailedTasksReportAndTheNextOneRuns) {
    // Puts all the unreadable inputs and one good file into a single queue, so that one run shows
    // both the reports and the going on after each failure.
    SharedFolder dir;
    MakeWav(dir, "good.wav", 22050, 1, "1 sine 440");
    std::string random(5000, '\0');
    uint32_t x = 12345;
    // A fixed starting value makes the same 5000 bytes on each run. The top eight bits of the
    // state are used, since the low bits of such a generator repeat after short periods.
    for (char& ch : random) ch = static_cast<char>((x = x * 1103515245u + 12345u) >> 24);
    const std::string good = testing::ReadFileBytes(dir.windows("good.wav"));
    // The first 44 bytes of this file are its header: the length of the data stands in bytes 40 to
    // 43 and the channel count in bytes 22 and 23.
    std::string zeroData = good.substr(0, 44);
    zeroData[40] = zeroData[41] = zeroData[42] = zeroData[43] = 0;  // data chunk of length 0
    std::string absurd = good;
    absurd[22] = absurd[23] = '\xFF';  // 65535 channels
    const struct {
        const char* file;
        std::string bytes;  // written unless the file should be missing
        // False only for the first case, where the source path must lead to no file.
        bool write;
    } bad[] = {
        {"missing.wav", "", false},
        {"empty.wav", "", true},
        {"random.wav", random, true},
        {"truncated.wav", good.substr(0, 30), true},
        {"zero.wav", zeroData, true},
        {"absurd.wav", absurd, true},
        {"song.mp3", "not audio, whatever the name says", true},
    };
    {
        Converter t(false);
        ASSERT_TRUE(t);
        std::vector<std::string> expected;
        int32_t index = 0;
        for (const auto& b : bad) {
            if (b.write) {
                ASSERT_TRUE(testing::WriteFileBytes(dir.windows(b.file), b.bytes));
            }
            // The suffix is added to the full name, as in zero.wav.mp2, so the destinations differ
            // and never coincide with a source.
            const ItemInfo task = Task(index, dir.windows(b.file), dir.windows(std::string(b.file) + ".mp2"));
            ASSERT_TRUE(t->AddTask(&task));
            const std::string i = std::to_string(index++);
            // A source that does not open gets neither a fileinfo nor a start event; the report
            // ends with code 1.
            expected.insert(expected.end(), {"init " + i, "info " + i, "failed " + i + " 1"});
        }
        // After the seven bad inputs index is 7, and this task runs only if none of them has ended
        // the queue.
        const ItemInfo last = Task(index, dir.windows("good.wav"), dir.windows("good.mp2"));
        ASSERT_TRUE(t->AddTask(&last));
        const std::string i = std::to_string(index);
        expected.insert(expected.end(), {"init " + i, "info " + i, "fileinfo " + i + " 10000000", "start " + i});
        ASSERT_TRUE(t->Start());
        std::vector<int32_t> seen;
        ASSERT_TRUE(t.WaitFinished(&seen));
        EXPECT_EQ(t.sink().events(), expected);
        // The failed tasks count towards the total, so the progress still reaches its full value.
        EXPECT_EQ(seen.back(), 10000);
    }
    for (const auto& b : bad) ExpectLeftNothing(dir, std::string(b.file) + ".mp2");
    ExpectCleanDecode(dir.unix("good.mp2"));
}

// Two tasks on the same source: a range inside it, and one that begins behind its end.
TEST(Transmute, ConvertsThePartOfTheSourceAskedFor) {
    SharedFolder dir;
    MakeWav(dir, "in.wav", 44100, 2, "3 sine 440");
    {
        Converter t(false);
        ASSERT_TRUE(t);
        ItemInfo part = Task(0, dir.windows("in.wav"), dir.windows("part.mp2"));
        part.rangeStart = 10000000;  // 1 s to 2.5 s
        part.rangeEnd = 25000000;
        ItemInfo beyond = Task(1, dir.windows("in.wav"), dir.windows("beyond.mp2"));
        // 4 s into a source of 3 s; rangeEnd stays 0 from Task.
        beyond.rangeStart = 40000000;  // past the end of a 3 s file
        ASSERT_TRUE(t->AddTask(&part));
        ASSERT_TRUE(t->AddTask(&beyond));
        ASSERT_TRUE(t->Start());
        ASSERT_TRUE(t.WaitFinished(nullptr));
        // The announced duration is that of the range, 25000000 - 10000000 = 15000000, and not
        // that of the file. A start that cannot be reached has its own event, followed by a
        // failure with code 4 instead of 1.
        const std::vector<std::string> expected = {"init 0", "info 0", "fileinfo 0 15000000", "start 0",
                                                   "init 1", "info 1", "setposfailed 1",      "failed 1 4"};
        EXPECT_EQ(t.sink().events(), expected);
    }
    // 1.5 s are 72000 samples per channel, or 62.5 frames, which makes 63 with the last one only
    // half filled by the range.
    EXPECT_EQ(ProbeFile(dir.unix("part.mp2")).packets.size(), (72000u + 1151) / 1152);
    ExpectLeftNothing(dir, "beyond.mp2");
}

// A sink that holds the worker inside OnInitialization until it is let go,
// and counts every event that comes after.
class HoldingSink final : public I_TransmuteEvent {
public:
    // Tells the test that the worker has arrived and then blocks it, for 60 s at most, so that a
    // failed test cannot hang it for ever. This event itself is not counted.
    bool __stdcall OnInitialization(int32_t) override {
        ::SetEvent(entered.Get());
        ::WaitForSingleObject(letGo.Get(), 60000);
        return true;
    }
    bool __stdcall OnGettingInfo(int32_t) override { return Count(); }
    bool __stdcall OnSetPosFailed(int32_t) override { return Count(); }
    bool __stdcall OnFileStart(int32_t, const wchar_t*, int32_t, int32_t, int32_t, int32_t) override { return Count(); }
    bool __stdcall OnFailed(int32_t, int32_t) override { return Count(); }
    bool __stdcall OnNotify(int32_t, int32_t) override { return Count(); }
    bool __stdcall OnFileInfo(int32_t, int32_t, int32_t) override { return Count(); }

    // Both are manual-reset events that start unset: once set they stay set, so it does not matter
    // which side arrives first.
    win::Handle entered{::CreateEventW(nullptr, TRUE, FALSE, nullptr)};
    win::Handle letGo{::CreateEventW(nullptr, TRUE, FALSE, nullptr)};
    // Counted on the worker's thread and read on the test's, hence atomic.
    std::atomic<int> later{0};

private:
    bool Count() {
        ++later;
        return true;
    }
};

// The last Release gives up waiting for a worker held inside an event; once
// that event returns, the worker must neither use the released component
// nor send its caller anything more.
TEST(Transmute, AWorkerLeftBehindByReleaseSendsNothingMore) {
    SharedFolder dir;
    MakeWav(dir, "in.wav", 48000, 2, "1 sine 440");
    // Declared outside the inner block, because the worker is still inside one of its methods when
    // the component is released.
    HoldingSink sink;
    {
        Converter loaded(false);  // loads the library
        ASSERT_TRUE(loaded);
        // Created directly rather than through Converter, which would connect its own recording
        // sink and not the holding one.
        PlugPtr<I_Transmute> t;
        ASSERT_TRUE(t.Create("Transmute"));
        ASSERT_TRUE(t->SetEventSink(&sink));
        const ItemInfo task = Task(0, dir.windows("in.wav"), dir.windows("out.mp2"));
        ASSERT_TRUE(t->AddTask(&task));
        ASSERT_TRUE(t->Start());
        // Only when the worker is known to be inside the event does the release at the end of the
        // block meet the case under test.
        ASSERT_EQ(::WaitForSingleObject(sink.entered.Get(), 10000), WAIT_OBJECT_0);
    }  // the last Release, while the worker is held
    ::SetEvent(sink.letGo.Get());
    // Gives the freed worker a second to go wrong; an event sent in that time would show in the
    // count.
    std::this_thread::sleep_for(std::chrono::milliseconds(1000));
    EXPECT_EQ(sink.later.load(), 0) << "events after the last Release";
    ExpectLeftNothing(dir, "out.mp2");
}

// Covers the calls at the edges: a null task is refused, a stop without a start succeeds, and a
// start with an empty queue ends without a single event.
TEST(Transmute, AStartWithoutTasksFinishesAtOnce) {
    Converter t(false);
    ASSERT_TRUE(t);
    EXPECT_TRUE(t->SelfTest());
    EXPECT_TRUE(t->SetFlags(true, false));
    EXPECT_FALSE(t->AddTask(nullptr));
    EXPECT_TRUE(t->Stop()) << "nothing running: stopped at once";
    ASSERT_TRUE(t->Start());
    EXPECT_TRUE(t->Start()) << "a second start changes nothing";
    // With no task there is no progress to wait for, so the end must come from the answer of
    // GetProgress alone.
    EXPECT_TRUE(t.WaitFinished(nullptr));
    EXPECT_TRUE(t.sink().events().empty());
}


// Compressed inputs: MPEG audio through our decoder, WMA through the
// system's Media Foundation decoders; every one ends as a clean MP2 file of
// the source's length.
struct CompressedCase {
    const char* name;
    const char* file;
    int rate, channels;
    const char* encode;  // {in} {out}; words separated by single blanks
};

void PrintTo(const CompressedCase& c, std::ostream* os) { *os << c.name; }

class ConvertsCompressed : public ::testing::TestWithParam<CompressedCase> {};

// Encodes a WAVE file with a reference tool first, converts the result, and allows small
// differences in length, since lossy encoders add padding.
TEST_P(ConvertsCompressed, ToMp2OfTheSameLength) {
    const CompressedCase c = GetParam();
    SharedFolder dir;
    MakeWav(dir, "in.wav", c.rate, c.channels, "3 sine 200-6000 vol 0.5");
    std::string command = c.encode, out;
    // 4 and 5 are the lengths of the two placeholders. Each command must hold both, as replace
    // throws when find has found nothing.
    command.replace(command.find("{in}"), 4, dir.unix("in.wav"));
    command.replace(command.find("{out}"), 5, dir.unix(c.file));
    ASSERT_EQ(0, Tool(command, &out)) << out;
    {
        Converter t(false);
        ASSERT_TRUE(t);
        const ItemInfo task = Task(0, dir.windows(c.file), dir.windows("0.mp2"));
        ASSERT_TRUE(t->AddTask(&task));
        ASSERT_TRUE(t->Start());
        ASSERT_TRUE(t.WaitFinished(nullptr));
        const std::vector<std::string> events = t.sink().events();
        // The size is checked before events[2] and events[3] are used.
        ASSERT_EQ(4u, events.size()) << (events.empty() ? "" : events.back());
        ASSERT_EQ(0u, events[2].rfind("fileinfo 0 ", 0)) << events[2];
        // "fileinfo 0 " has 11 characters, so the number begins right behind it; 30000000 divided
        // by 1e7 gives 3 s.
        const double seconds = std::atof(events[2].c_str() + 11) / 1e7;
        EXPECT_NEAR(3.0, seconds, 0.1) << "the duration the converter announces";
        EXPECT_EQ("start 0", events[3]);
    }
    const Probe probe = ProbeFile(dir.unix("0.mp2"));
    EXPECT_EQ(probe.codec, "mp2");
    EXPECT_EQ(probe.sampleRate, 48000);
    EXPECT_EQ(probe.channels, 2);
    // The exact length would be 125 frames; three more or fewer, 72 ms, are accepted for the
    // padding.
    EXPECT_NEAR(static_cast<double>(probe.packets.size()), 3.0 * 48000 / 1152, 3.0) << "3 s within a few frames";
    ExpectCleanDecode(dir.unix("0.mp2"));
}

// The cases cover constant and variable bit rate, MP3 and MP2, both WMA versions, and mono input
// at 22050 Hz that has to be brought to 48000 Hz stereo.
INSTANTIATE_TEST_SUITE_P(
    Inputs, ConvertsCompressed,
    ::testing::Values(
        CompressedCase{"mp3_cbr_stereo", "in.mp3", 44100, 2, "lame --quiet -b 128 {in} {out}"},
        CompressedCase{"mp3_vbr_mono_lsf", "in.mp3", 22050, 1, "lame --quiet -V 4 {in} {out}"},
        CompressedCase{"mp2_stereo", "in.mp2", 48000, 2, "twolame --quiet -b 192 {in} {out}"},
        CompressedCase{"wma2_stereo", "in.wma", 44100, 2, "ffmpeg -nostdin -loglevel error -i {in} -c:a wmav2 {out}"},
        CompressedCase{"wma1_mono", "in.wma", 22050, 1, "ffmpeg -nostdin -loglevel error -i {in} -c:a wmav1 {out}"}),
    [](const ::testing::TestParamInfo<CompressedCase>& info) { return std::string(info.param.name); });

// A file with an ASF header that no decoder can read fails like any other.
TEST(Transmute, UndecodableWmaFails) {
    SharedFolder dir;
    std::string bytes = "\x30\x26\xB2\x75\x8E\x66\xCF\x11\xA6\xD9\x00\xAA\x00\x62\xCE\x6C";
    bytes.resize(16);
    // A fixed pattern as filler, so each run sees the same file.
    for (int i = 0; i < 4000; ++i) bytes.push_back(static_cast<char>(i * 37));
    ASSERT_TRUE(testing::WriteFileBytes(dir.windows("broken.wma"), bytes));
    {
        Converter t(false);
        ASSERT_TRUE(t);
        const ItemInfo task = Task(0, dir.windows("broken.wma"), dir.windows("0.mp2"));
        ASSERT_TRUE(t->AddTask(&task));
        ASSERT_TRUE(t->Start());
        ASSERT_TRUE(t.WaitFinished(nullptr));
        // The same three events as for other unreadable inputs: no duration is announced and
        // nothing starts.
        const std::vector<std::string> expected = {"init 0", "info 0", "failed 0 1"};
        EXPECT_EQ(t.sink().events(), expected);
    }
    ExpectLeftNothing(dir, "0.mp2");
}

}  // namespace
