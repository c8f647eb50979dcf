// The runner with real child processes.
#include <gtest/gtest.h>

#include <chrono>

#include <windows.h>

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include "burner/Redirect.h"
#include "testing/file_util.h"

namespace {

// Gives the full command line: the quoted path of the helper, a space, then the arguments
// unchanged. The quotes keep a path with spaces in one piece. Tests compare this exact text with
// what OnStarted and the refusal message report.
std::wstring Child(const std::wstring& arguments) {
    return L"\"" + testing::TestBinDir() + L"runner_child.exe\" " + arguments;
}

// Records every callback in order; signals the end.
class RecordingSink : public I_RedirectOut {
public:
    // A manual-reset event, unset at first. Once an end sets it, it stays set, so a WaitEnded that
    // begins after the child has ended still returns at once.
    RecordingSink() : ended_(::CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}
    ~RecordingSink() { ::CloseHandle(ended_); }

    void __stdcall OnStarted(const wchar_t* line) override { Add(L"S:" + std::wstring(line)); }
    void __stdcall OnOutput(const wchar_t* text) override {
        std::lock_guard<std::mutex> g(m_);
        events_.push_back(L"O:" + std::wstring(text));
        output_ += text;
        if (std::wstring(text).size() > longestChunk_) longestChunk_ = std::wstring(text).size();
        // Text that comes after an end is still recorded but also flagged. Reset clears both the
        // flag and the count, so the check covers the time since the last Reset.
        if (endedCount_ > 0) outputAfterEnd_ = true;
    }
    void __stdcall OnErrorOutput(const wchar_t* text) override {
        std::lock_guard<std::mutex> g(m_);
        events_.push_back(L"E:" + std::wstring(text));
        error_ += text;
        if (endedCount_ > 0) outputAfterEnd_ = true;
    }
    // Records the end first, then runs the hook, then sets the event. The hook must run with m_
    // released: it may start another child, whose OnStarted takes the same non-recursive mutex
    // through Add. Since the event is set last, a thread woken by WaitEnded finds the hook already
    // finished.
    void __stdcall OnEnded() override {
        {
            std::lock_guard<std::mutex> g(m_);
            events_.push_back(L"END");
            ++endedCount_;
        }
        OnEndedHook();
        ::SetEvent(ended_);
    }
    virtual void OnEndedHook() {}

    bool WaitEnded(DWORD ms) { return ::WaitForSingleObject(ended_, ms) == WAIT_OBJECT_0; }
    // Call this between runs, before the next StartChild. Without it the event would still be set
    // from the previous run, and WaitEnded would return before the new child has ended.
    void Reset() {
        std::lock_guard<std::mutex> g(m_);
        events_.clear();
        output_.clear();
        error_.clear();
        endedCount_ = 0;
        outputAfterEnd_ = false;
        ::ResetEvent(ended_);
    }
    // Hands out a copy made under the lock, so the test can go through it while further callbacks
    // append to events_.
    std::vector<std::wstring> Events() {
        std::lock_guard<std::mutex> g(m_);
        return events_;
    }
    std::wstring Output() {
        std::lock_guard<std::mutex> g(m_);
        return output_;
    }
    std::wstring Error() {
        std::lock_guard<std::mutex> g(m_);
        return error_;
    }
    int EndedCount() {
        std::lock_guard<std::mutex> g(m_);
        return endedCount_;
    }
    size_t LongestChunk() {
        std::lock_guard<std::mutex> g(m_);
        return longestChunk_;
    }
    bool OutputAfterEnd() {
        std::lock_guard<std::mutex> g(m_);
        return outputAfterEnd_;
    }

private:
    void Add(const std::wstring& e) {
        std::lock_guard<std::mutex> g(m_);
        events_.push_back(e);
    }
    std::mutex m_;
    std::vector<std::wstring> events_;
    std::wstring output_, error_;
    int endedCount_ = 0;
    size_t longestChunk_ = 0;
    bool outputAfterEnd_ = false;
    HANDLE ended_;
};

TEST(Redirect, SilentChildStartsAndEndsWithoutOutput) {
    RecordingSink sink;
    CMyRedirect runner(&sink);
    const std::wstring line = Child(L"exit 3");
    ASSERT_EQ(runner.StartChild(line.c_str(), 0), 1);
    ASSERT_TRUE(sink.WaitEnded(10000));
    const std::vector<std::wstring> events = sink.Events();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0], L"S:" + line);
    EXPECT_EQ(events[1], L"END");
    // Preset to a value other than the expected 3, so the comparison fails unless LastExitCode
    // really fills it in.
    DWORD code = 0;
    EXPECT_TRUE(runner.LastExitCode(&code));
    EXPECT_EQ(code, 3u);
    EXPECT_FALSE(runner.IsRunning());
}

TEST(Redirect, OutputArrivesInChunksOfAtMost256AndBothStreams) {
    RecordingSink sink;
    CMyRedirect runner(&sink);
    ASSERT_EQ(runner.StartChild(Child(L"out 1000 err problem").c_str(), 0), 1);
    ASSERT_TRUE(sink.WaitEnded(10000));
    std::wstring expected(1000, L'a');
    // The same repeating alphabet the child writes for "out": index 25 is z, index 26 is a again.
    // Lost, doubled or swapped chunks of the 1000 characters would break the match.
    for (size_t k = 0; k < expected.size(); ++k) expected[k] = static_cast<wchar_t>(L'a' + k % 26);
    EXPECT_EQ(sink.Output(), expected);
    EXPECT_LE(sink.LongestChunk(), 256u);
    EXPECT_EQ(sink.Error(), L"problem");
    const std::vector<std::wstring> events = sink.Events();
    // 1000 characters at no more than 256 each need at least four chunks, as three carry only 768.
    // The error text has its own callback, which gives the minimum of seven events.
    EXPECT_GE(events.size(), 2u + 4u + 1u);  // start, four chunks or more, error, end
    EXPECT_EQ(events.back(), L"END");
}

TEST(Redirect, TextOfAChunkEndsAtItsFirstNulByte) {
    RecordingSink sink;
    CMyRedirect runner(&sink);
    ASSERT_EQ(runner.StartChild(Child(L"nul").c_str(), 0), 1);
    ASSERT_TRUE(sink.WaitEnded(10000));
    // The child writes the seven bytes abc, NUL, def in one call, and def must not show up.
    EXPECT_EQ(sink.Output(), L"abc");
}

TEST(Redirect, CommandLinesOf520CharactersDoNotStart) {
    RecordingSink sink;
    CMyRedirect runner(&sink);
    std::wstring line = Child(L"text ");
    // Pads with x up to one character below the limit. The assertion on 519 also pins
    // kCommandLineLimit to 520.
    line += std::wstring(CRedirect::kCommandLineLimit - 1 - line.size(), L'x');  // 519: starts
    ASSERT_EQ(line.size(), 519u);
    ASSERT_EQ(runner.StartChild(line.c_str(), 0), 1);
    ASSERT_TRUE(sink.WaitEnded(10000));
    // The child echoes its padded argument, so the length of the output shows that the longest
    // accepted line arrived uncut.
    EXPECT_EQ(sink.Output(), std::wstring(519 - Child(L"text ").size(), L'x'));

    sink.Reset();
    line += L'x';  // 520: refused
    EXPECT_EQ(runner.StartChild(line.c_str(), 0), 0);
    const std::vector<std::wstring> events = sink.Events();
    // A refused start raises a single event: the message comes as ordinary output, with neither a
    // start nor an end. So there is nothing to wait for here.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0], L"O:Unable to start " + line);
    EXPECT_FALSE(runner.IsRunning());

    sink.Reset();
    const std::wstring missing = L"\"C:\\no\\such\\program.exe\" -scanbus";
    EXPECT_EQ(runner.StartChild(missing.c_str(), 0), 0);
    EXPECT_EQ(sink.Output(), L"Unable to start " + missing);
}

TEST(Redirect, StopChildWithNothingRunningTakesItsFixedWaits) {
    RecordingSink sink;
    CMyRedirect runner(&sink);
    // Measured on the performance counter: Wine's tick count is a copy that
    // another thread refreshes, and it lags behind under load.
    const auto start = std::chrono::steady_clock::now();
    runner.StopChild();
    // Only the lower bound is checked, as a loaded machine may take longer.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(790));
    EXPECT_TRUE(sink.Events().empty());
    ASSERT_EQ(runner.StartChild(Child(L"text again").c_str(), 0), 1);  // usable afterwards
    ASSERT_TRUE(sink.WaitEnded(10000));
    EXPECT_EQ(sink.Output(), L"again");
}

TEST(Redirect, StopEndsARunningChildOnceAndSilencesItsReaders) {
    RecordingSink sink;
    CMyRedirect runner(&sink);
    ASSERT_EQ(runner.StartChild(Child(L"text before sleep 20000 text after").c_str(), 0), 1);
    // Polls for up to 5 seconds (500 times 10 ms) until the first text is in. The child is then at
    // or near its long sleep, so the stop hits a running process.
    for (int i = 0; i < 500 && sink.Output().empty(); ++i) ::Sleep(10);
    EXPECT_TRUE(runner.IsRunning());
    const DWORD start = ::GetTickCount();
    runner.StopChild();
    // Far below the child's sleep of 20 seconds, so passing shows that StopChild does not wait for
    // the child to finish by itself.
    EXPECT_LT(::GetTickCount() - start, 6000u);
    // Read without WaitEnded: the end must have been reported by the time StopChild returns.
    EXPECT_EQ(sink.EndedCount(), 1);
    EXPECT_EQ(sink.Output(), L"before");
    EXPECT_FALSE(runner.LastExitCode(nullptr));
    EXPECT_FALSE(runner.IsRunning());
}

TEST(Redirect, TwoRunnersAreIndependent) {
    RecordingSink sinkA, sinkB;
    CMyRedirect a(&sinkA), b(&sinkB);
    ASSERT_EQ(a.StartChild(Child(L"sleep 20000").c_str(), 0), 1);
    // This sleep has to outlast the stop of the other runner, or the IsRunning check below would
    // find b already finished.
    ASSERT_EQ(b.StartChild(Child(L"sleep 2500 text done").c_str(), 0), 1);
    a.StopChild();
    EXPECT_EQ(sinkA.EndedCount(), 1);
    EXPECT_TRUE(b.IsRunning());
    EXPECT_EQ(sinkB.EndedCount(), 0);
    ASSERT_TRUE(sinkB.WaitEnded(15000));
    EXPECT_EQ(sinkB.Output(), L"done");
    DWORD code = 1;
    EXPECT_TRUE(b.LastExitCode(&code));
    EXPECT_EQ(code, 0u);
}

// Starts the next child from the end of the first, as the component's two-run operations do.
class ChainingSink : public RecordingSink {
public:
    // Not owned. The test sets it and next before the first start, because the hook uses both.
    CRedirect* runner = nullptr;
    std::wstring next;
    // -1 means no start has been tried; afterwards it holds the result of StartChild. Atomic
    // because a callback writes it while the test reads it.
    std::atomic<int> startedNext{-1};
    void OnEndedHook() override {
        // The second end finds a value other than -1 and starts nothing, so the chain stops after
        // two children.
        if (startedNext == -1) startedNext = runner->StartChild(next.c_str(), 0);
    }
};

TEST(Redirect, StartChildFromOnEndedRunsTheNextChild) {
    ChainingSink sink;
    CMyRedirect runner(&sink);
    sink.runner = &runner;
    sink.next = Child(L"text second");
    ASSERT_EQ(runner.StartChild(Child(L"text first").c_str(), 0), 1);
    // Polls the count, for up to about 10 seconds, because the first end already sets the event
    // and WaitEnded could return before the second child is done.
    for (int i = 0; i < 1000 && sink.EndedCount() < 2; ++i) ::Sleep(10);
    EXPECT_EQ(sink.startedNext, 1);
    EXPECT_EQ(sink.EndedCount(), 2);
    const std::vector<std::wstring> events = sink.Events();
    const std::vector<std::wstring> expected = {L"S:" + Child(L"text first"), L"O:first", L"END",
                                                L"S:" + Child(L"text second"), L"O:second", L"END"};
    EXPECT_EQ(events, expected);
}

TEST(Redirect, AGrandchildHoldingThePipesDelaysTheEndOnlyUpToTheBound) {
    RecordingSink sink;
    CMyRedirect runner(&sink);
    const DWORD start = ::GetTickCount();
    // The child writes its text, starts a copy of itself that sleeps 6 seconds, and exits. The
    // copy keeps the inherited pipe handles open, so the readers see no end of file when the child
    // is gone.
    ASSERT_EQ(runner.StartChild(Child(L"text mine grandchild 6000").c_str(), 0), 1);
    ASSERT_TRUE(sink.WaitEnded(10000));
    const DWORD took = ::GetTickCount() - start;
    // The 100 ms of slack allows for the coarse steps of GetTickCount.
    EXPECT_GE(took, CRedirect::kReaderDrainMs - 100);
    EXPECT_LT(took, CRedirect::kReaderDrainMs + 4000);
    EXPECT_EQ(sink.Output(), L"mine");
    EXPECT_EQ(sink.EndedCount(), 1);
    EXPECT_FALSE(sink.OutputAfterEnd());
}

TEST(Redirect, ManyRunsInARowEachEndOnceAfterAllTheirOutput) {
    RecordingSink sink;
    CMyRedirect runner(&sink);
    for (int run = 0; run < 25; ++run) {
        SCOPED_TRACE(run);
        sink.Reset();
        ASSERT_EQ(runner.StartChild(Child(L"out 700 err e text z").c_str(), 0), 1);
        ASSERT_TRUE(sink.WaitEnded(10000));
        // 700 characters from "out" plus the single z from "text"; the e goes to the error stream
        // and is not counted.
        EXPECT_EQ(sink.Output().size(), 701u);
        EXPECT_EQ(sink.Output().back(), L'z');
        EXPECT_EQ(sink.Error(), L"e");
        EXPECT_EQ(sink.EndedCount(), 1);
        EXPECT_EQ(sink.Events().back(), L"END");
        // True for runs 7, 15 and 23, so a later start also follows a stop with no child running.
        if (run % 8 == 7) runner.StopChild();  // stops between runs too
    }
    EXPECT_FALSE(sink.OutputAfterEnd());
}

}  // namespace
