// The authoring progress window, built in the test's own process in a copy of
// the install tree with the real settings and translation components, over an
// authoring component that plays a scripted run.
#include "forms/tests/dialog_watcher.h"
#include "settings/Settings.h"
#include "testing/file_util.h"
#include "testing/install_copy.h"
#include "ui/Unit1_MuxDVD.h"
#include "ui_session.h"

#include "dialog_test_support.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using ui::TForm1_MuxDVD;

// An authoring component whose run answers the given progress values, one a
// poll, and then ends; it notes what the window showed at each poll.
struct ScriptedAuthoring : I_Vobsmith {
    // One sample of the window's display, taken at the start of a poll.
    struct Shown {
        int position;
        std::wstring percent;
        bool statusVisible;
    };
    explicit ScriptedAuthoring(std::vector<int32_t> running) : running(std::move(running)) {}
    bool __stdcall InitInstance() override { return true; }
    // The count is a fixed number and Release does nothing, because the object lives on the test's
    // stack. A count that deleted the object at zero would free memory that was never allocated.
    int32_t __stdcall AddRef() override { return 2; }
    void __stdcall Release() override {}
    bool __stdcall SelfTest() override { return true; }
    int32_t __stdcall SetProject(const wchar_t*, const wchar_t*, bool, const wchar_t*) override { return 1; }
    bool __stdcall AddTrack(int64_t, const wchar_t*) override { return true; }
    bool __stdcall StartMux() override { return true; }
    bool __stdcall PollProgress(int32_t* progress) override {
        ++polls;
        // The sample is taken before this poll gives its answer, so entry i shows what the answer
        // of poll i - 1 did to the window, and entry 0 shows the window as it was before the first
        // answer.
        if (window)
            shown.push_back({window->TntProgressBar1.Position(), window->TntLabel1.Caption(), window->TntLabel3.Visible()});
        // The hook runs after the poll is counted and before the answer is written. So polls == 3
        // inside a hook means the third call, and a hook that throws leaves the script at the
        // value it had not yet given.
        if (duringPoll) duringPoll();
        // A script of N values takes N + 1 polls: N that answer false with a value, and one that
        // answers true and ends the run. The poll counts expected by the tests rest on this.
        if (next < running.size()) {
            *progress = running[next++];
            return false;
        }
        *progress = 7777;  // the ending answer's value is not shown
        return true;
    }
    int64_t __stdcall GetStatus() override { return 1; }

    std::vector<int32_t> running;
    size_t next = 0;
    int polls = 0;
    // Null means that nothing is sampled. The pointer is borrowed, so a test that sets it must
    // keep the window alive for as long as polls can come.
    TForm1_MuxDVD* window = nullptr;
    std::function<void()> duringPoll;
    std::vector<Shown> shown;
};

// Formats the present time in the user's locale. The test calls it before and after it builds the
// window, since the second may turn in between.
std::wstring TimeText() {
    wchar_t text[128] = {};
    ::GetTimeFormatW(LOCALE_USER_DEFAULT, 0, nullptr, nullptr, text, 128);
    return text;
}

// The session, an owner on the screen and message boxes answered with OK.
struct Fixture {
    Fixture() { owner.Show(); }
    // The order of the members matters: the session is built before the owner window and destroyed
    // after it, and the watcher goes first. The constructor shows the owner once all three exist.
    uitest::Session session;
    forms::TForm owner{nullptr, uitest::OwnerDesign()};
    formstest::DialogWatcher boxes{IDOK, ::GetCurrentProcessId(), 60000};
};

// Runs the script to its end; the window must close itself.
void RunToTheEnd(TForm1_MuxDVD& w, ScriptedAuthoring& authoring) {
    // A failed ASSERT leaves this helper but not the test that called it, so the caller's own
    // checks still run and report the state the window was left in.
    ASSERT_TRUE(w.SetVobsmith(&authoring));
    ASSERT_TRUE(uitest::ShowModalBounded(w)) << "the window did not close itself";
    // Nothing left posted starts a second poll.
    forms::Application->ProcessMessagesFor(100);
    forms::Application->ProcessMessages();
}

TEST(MuxWindow, HasItsDesignTheEnglishTextsAndTheDiscsFacts) {
    RUN_IN_INSTALL_COPY();
    Fixture f;
    {
        // The title is saved before the window is built further down, because the memo is checked
        // straight after construction, without the window being shown.
        settings::AppSettings s;
        // U+6B4C lies outside code page 1252, the é inside it.
        s.SetDiscTitle(L"Caf\u00E9 \u6B4C");
        s.Save();
    }
    f.session.app.SetIcon(::LoadIconW(nullptr, IDI_APPLICATION));
    uitest::ExpectFrame({"mux window", [](forms::TForm* o) { return std::make_unique<TForm1_MuxDVD>(o); }, 493, 187, true},
                        f.owner, f.session.app.Icon());

    const std::wstring before = TimeText();
    TForm1_MuxDVD w(&f.owner);
    const std::wstring after = TimeText();
    const UINT closeState = ::GetMenuState(::GetSystemMenu(w.Handle(), FALSE), SC_CLOSE, MF_BYCOMMAND);
    EXPECT_NE(0u, closeState & MF_GRAYED) << "the Close item is grey";

    EXPECT_EQ(L"Creating DVD-Video", w.Caption());
    EXPECT_EQ(L"Preparing, please wait...", w.TntLabel3.Caption());
    EXPECT_EQ(forms::TAlignment::Center, w.TntLabel3.Alignment());
    EXPECT_TRUE(w.TntLabel3.Font().bold);
    EXPECT_TRUE(w.TntLabel3.Visible());
    EXPECT_EQ(L"Progress:", w.TntLabel2.Caption());
    EXPECT_EQ(forms::TAlignment::Right, w.TntLabel2.Alignment());
    EXPECT_EQ(L"0%", w.TntLabel1.Caption());
    EXPECT_EQ(0, w.TntProgressBar1.Min());
    EXPECT_EQ(10000, w.TntProgressBar1.Max());
    EXPECT_EQ(0, w.TntProgressBar1.Position());
    EXPECT_TRUE(::GetWindowLongW(w.TntMemo1.Handle(), GWL_STYLE) & ES_READONLY);
    const std::vector<std::wstring> lines = w.TntMemo1.Lines();
    ASSERT_EQ(4u, lines.size());
    EXPECT_EQ(L"Volume:Caf\u00E9 ?", lines[0]) << "the title through the code page, right after the colon";
    EXPECT_EQ(L"Author: Sonorvane", lines[1]);
    // Either time is accepted. If the clock turns from 10:00:00 to 10:00:01 during the
    // construction, the window may rightly show one or the other.
    EXPECT_TRUE(lines[2] == L"Date:" + before || lines[2] == L"Date:" + after) << testing::Narrow(lines[2]);
    EXPECT_EQ(L"", lines[3]);

    // Every control inside the client area, none over another.
    const std::vector<const forms::TControl*> controls = {&w.TntLabel3, &w.TntLabel2, &w.TntProgressBar1, &w.TntLabel1,
                                                          &w.TntMemo1};
    // Each pair is looked at once, 10 pairs for the 5 controls. The right and bottom edges of a
    // RECT are exclusive, so 493 and 187 still lie inside, and controls that merely touch do not
    // overlap.
    for (size_t i = 0; i < controls.size(); ++i) {
        const RECT a = controls[i]->BoundsRect();
        EXPECT_TRUE(a.left >= 0 && a.top >= 0 && a.right <= 493 && a.bottom <= 187) << i;
        for (size_t j = i + 1; j < controls.size(); ++j) {
            RECT b = controls[j]->BoundsRect(), overlap{};
            EXPECT_FALSE(::IntersectRect(&overlap, &a, &b)) << i << " over " << j;
        }
    }
    // A null component is refused by the return value alone; it does not mark the window as
    // failed.
    EXPECT_FALSE(w.SetVobsmith(nullptr));
    EXPECT_FALSE(w.Failed());
}

TEST(MuxWindow, ShowsEachProgressHeldToItsRangeAndEndsWhenTheRunHasEnded) {
    RUN_IN_INSTALL_COPY();
    Fixture f;
    using S = ScriptedAuthoring::Shown;
    // Seven values and the ending answer make eight polls. The window holds -5 to 0 and 20000 to
    // 10000, and it cuts the percentage instead of rounding it: 150 of 10000 is 1.5%, shown as 1%,
    // and 9999 is shown as 99%.
    ScriptedAuthoring authoring({0, 0, 150, 9999, -5, 20000, 5000});
    // At each poll the window shows the value of the poll before; the status
    // line goes in the round after the first value above 0.
    const std::vector<S> expected = {
        {0, L"0%", true},      {0, L"0%", true},       {0, L"0%", true},       {150, L"1%", true},
        {9999, L"99%", false}, {0, L"0%", false},      {10000, L"100%", false}, {5000, L"50%", false},
    };
    TForm1_MuxDVD w(&f.owner);
    authoring.window = &w;
    RunToTheEnd(w, authoring);
    authoring.window = nullptr;
    EXPECT_FALSE(w.Failed());
    EXPECT_EQ(forms::mrOk, w.ModalResult());
    EXPECT_FALSE(::IsWindowVisible(w.Handle()));
    ASSERT_EQ(expected.size(), authoring.shown.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(expected[i].position, authoring.shown[i].position) << "poll " << i;
        EXPECT_EQ(expected[i].percent, authoring.shown[i].percent) << "poll " << i;
        EXPECT_EQ(expected[i].statusVisible, authoring.shown[i].statusVisible) << "poll " << i;
    }
    // The value before the end was 5000, so the bar stays there. A window that also showed the
    // ending answer would stand at 7777 and 77%.
    EXPECT_EQ(5000, w.TntProgressBar1.Position()) << "the ending answer is not shown";
    EXPECT_EQ(L"50%", w.TntLabel1.Caption());
    EXPECT_EQ(static_cast<int>(expected.size()), authoring.polls);
    EXPECT_TRUE(f.boxes.Seen().empty());
}

TEST(MuxWindow, CannotBeClosedWhileItPolls) {
    RUN_IN_INSTALL_COPY();
    Fixture f;
    ScriptedAuthoring authoring({10, 20, 30, 40, 50, 60, 70, 80, 90, 100});
    TForm1_MuxDVD w(&f.owner);
    // Both start values fail the checks below, so the test cannot pass if the sixth poll never
    // comes.
    bool visibleAfterTries = false;
    int resultAfterTries = -1;
    authoring.duringPoll = [&] {
        if (authoring.polls == 3) {
            ::PostMessageW(w.Handle(), WM_SYSCOMMAND, SC_CLOSE, 0);
            ::PostMessageW(w.Handle(), WM_CLOSE, 0, 0);
            ::PostMessageW(w.Handle(), WM_KEYDOWN, VK_ESCAPE, 1);
            // This call acts at once, inside the poll, while the three posted messages wait until
            // the window's thread takes them from its queue. That is why the result is read three
            // polls later and not here.
            w.Close();
        }
        if (authoring.polls == 6) {
            visibleAfterTries = ::IsWindowVisible(w.Handle()) != FALSE;
            resultAfterTries = w.ModalResult();
        }
    };
    RunToTheEnd(w, authoring);
    EXPECT_TRUE(visibleAfterTries) << "closed while it polled";
    EXPECT_EQ(forms::mrNone, resultAfterTries) << "a close was taken while it polled";
    // Ten values and the end. A smaller count would mean that one of the tries had cut the run
    // short.
    EXPECT_EQ(11, authoring.polls) << "polled to the end";
    EXPECT_EQ(forms::mrOk, w.ModalResult());
    EXPECT_FALSE(::IsWindowVisible(w.Handle()));
    EXPECT_FALSE(w.Failed());
}

TEST(MuxWindow, ActivatedAgainAfterAMessageBoxItPollsOnce) {
    RUN_IN_INSTALL_COPY();
    Fixture f;
    ScriptedAuthoring authoring(std::vector<int32_t>(12, 2500));
    TForm1_MuxDVD w(&f.owner);
    int activations = 0, activationsBeforeBox = -1;
    // Set before the window is shown, so the first activation is counted as well and the later
    // comparison measures only what came after the box opened.
    w.OnActivate = [&] { ++activations; };
    authoring.duringPoll = [&] {
        // Acts in one poll only. The message box runs a message loop of its own inside that poll,
        // and the window is then activated again by message and by call, so polling that started
        // anew at each activation would show up here.
        if (authoring.polls != 4) return;
        activationsBeforeBox = activations;
        ::MessageBoxW(w.Handle(), L"over the window", L"box", MB_OK);
        ::SendMessageW(w.Handle(), WM_ACTIVATE, WA_ACTIVE, 0);
        ::SetActiveWindow(w.Handle());
    };
    RunToTheEnd(w, authoring);
    EXPECT_EQ(1u, f.boxes.Seen().size());
    EXPECT_GT(activations, activationsBeforeBox) << "the window was activated again";
    // Twelve values and the end, the same count as for a run without a box.
    EXPECT_EQ(13, authoring.polls);
    EXPECT_FALSE(w.Failed());
}

// Sets the stall bound's shortening for the length of a test.
struct StallBound {
    // The variable belongs to the whole process, so it has to be set before the window runs and
    // removed afterwards. The destructor deletes it and does not bring back an earlier value.
    explicit StallBound(const wchar_t* ms) { ::SetEnvironmentVariableW(L"SONORVANE_MUX_STALL_MS", ms); }
    ~StallBound() { ::SetEnvironmentVariableW(L"SONORVANE_MUX_STALL_MS", nullptr); }
};

TEST(MuxWindow, ARunWhoseProgressStandsStillEndsAtTheBoundAsAFailure) {
    RUN_IN_INSTALL_COPY();
    StallBound bound(L"400");
    Fixture f;
    const struct {
        const char* what;
        std::vector<int32_t> running;
        bool failed;
    } cases[] = {
        // Far more polls than the bound allows, all at one value.
        {"standing at 37%", std::vector<int32_t>(100000, 3700), true},
        {"standing at 0", std::vector<int32_t>(100000, 0), true},
        // Longer than the bound in all, but never standing still as long.
        {"moving", [] {
             // Thirty values from 100 to 3000, each differing from the one before, so every answer
             // counts as movement.
             std::vector<int32_t> v;
             for (int32_t p = 100; p <= 3000; p += 100) v.push_back(p);
             return v;
         }(),
         false},
    };
    for (const auto& c : cases) {
        ScriptedAuthoring authoring(c.running);
        // The time covers building the window, the run, the wait at the end of RunToTheEnd and the
        // window's destruction. The unsigned subtraction stays right when the tick count wraps
        // around.
        const DWORD start = ::GetTickCount();
        {
            TForm1_MuxDVD w(&f.owner);
            RunToTheEnd(w, authoring);
            EXPECT_EQ(c.failed, w.Failed()) << c.what;
            EXPECT_EQ(c.failed ? forms::mrCancel : forms::mrOk, w.ModalResult()) << c.what;
        }
        const DWORD took = ::GetTickCount() - start;
        if (c.failed) {
            EXPECT_GE(took, 400u) << c.what;
            EXPECT_LT(took, 10000u) << c.what;
            // The script holds 100000 values, so a count below 1000 shows that the bound ended the
            // run and not the script, and that the window pauses between its polls.
            EXPECT_LT(authoring.polls, 1000) << c.what;
        } else {
            EXPECT_GT(took, 400u) << c.what << ": the run lasted past the bound";
            EXPECT_EQ(static_cast<int>(c.running.size()) + 1, authoring.polls) << c.what;
        }
    }
    // A stalled run is reported through Failed() and mrCancel alone, in contrast to an exception,
    // which does bring up a box.
    EXPECT_TRUE(f.boxes.Seen().empty()) << "the caller tells the user";
}

TEST(MuxWindow, APollCutShortByAnExceptionStillEndsTheWindowAsAFailure) {
    RUN_IN_INSTALL_COPY();
    Fixture f;
    ScriptedAuthoring authoring({100, 200, 300, 400});
    authoring.duringPoll = [&] {
        // The throw leaves PollProgress before it answers, so the window gets neither a value nor
        // an end for this poll and must still close by itself.
        if (authoring.polls == 3) throw std::runtime_error("lost");
    };
    TForm1_MuxDVD w(&f.owner);
    RunToTheEnd(w, authoring);
    EXPECT_TRUE(w.Failed());
    EXPECT_EQ(forms::mrCancel, w.ModalResult());
    // No poll follows the one that threw, although the script still has values left.
    EXPECT_EQ(3, authoring.polls);
    EXPECT_EQ(1u, f.boxes.Seen().size()) << "the exception box";
}

}  // namespace
