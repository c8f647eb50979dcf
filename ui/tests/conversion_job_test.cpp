// The job driven through its own interface, with the rows of a model and a
// view that writes down what it is told: no window involved.
#include "failing_allocation.h"
#include "fake_converter.h"
#include "test_rows.h"
#include "forms/Form.h"
#include "ui/ConversionJob.h"
#include "ui/RecorderDiscovery.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using ui::ConversionJob;
using ui::FileListModel;
using ui::JobState;
using ui::RowState;

struct RecordingView : ui::JobView {
    std::vector<JobState> states;
    std::vector<std::u16string> files;
    std::vector<int> visibleRows;
    int gaugeShown = 0, pollsStarted = 0;
    void ShowJobState(JobState state) override { states.push_back(state); }
    void SetJobControls(ui::JobControls) override {}
    void ShowConvertingFile(const std::u16string& text) override { files.push_back(text); }
    void MakeRowVisible(int row) override { visibleRows.push_back(row); }
    void ShowRowGauge() override { ++gaugeShown; }
    void SetRowProgress(int) override {}
    void SetProgressPoll(bool on) override { pollsStarted += on ? 1 : 0; }
    void ShowListTotals() override {}
    void SaveListFrom(HWND) override {}
    void CloseStartupDialogs() override {}
    forms::TForm& JobWindow() override {
        if (!window) window = std::make_unique<forms::TForm>(nullptr, forms::FormDesign{});
        return *window;
    }
    std::unique_ptr<forms::TForm> window;
};

// The events' tests need no recorder.
struct NoRecorderView : ui::RecorderView {
    void ShowWaitWindow() override {}
    void CloseWaitWindow() override {}
    void SetWaitControls(bool) override {}
    void ShowRecorder(const std::wstring&) override {}
    bool Ask(const wchar_t*) override { return false; }
    void Tell(const wchar_t*) override {}
    void OfferHardDiskOutput() override {}
    void StartupScanEnded() override {}
    void Pause(unsigned) override {}
};

// A job over `n` rows of a model, shown in a recording view.
struct JobFixture {
    explicit JobFixture(int n) { uitest::AddRows(rows, n); }
    FileListModel rows;
    RecordingView view;
    NoRecorderView recorderView;
    ui::RecorderDiscovery recorders{recorderView};
    ConversionJob job{rows, view, recorders};
};

// A job of `rows` rows whose conversion has reached row `index`.
void ReachRow(ConversionJob& job, int rows, int index) {
    job.Begin(rows);
    for (int i = 0; i < index; ++i) ASSERT_TRUE(job.RowFinished());
    ASSERT_EQ(index, job.JobIndex());
}

int32_t StateOf(FileListModel& model, int row) { return model.EntryAt(row)->state; }
std::u16string StatusOf(FileListModel& model, int row) { return model.TextsAt(row)->status; }

TEST(ConversionJob, EveryEventOfRowFoursCycleActsOnRowFour) {
    JobFixture f(6);
    auto& [rows, view, recorderView, recorders, job] = f;
    ReachRow(job, 6, 4);
    EXPECT_EQ(JobState::Running, job.State());
    EXPECT_EQ(std::vector<JobState>{JobState::Running}, view.states);
    I_TransmuteEvent& sink = job;

    EXPECT_TRUE(sink.OnInitialization(0));
    EXPECT_EQ(u"initialization", StatusOf(rows, 4));
    EXPECT_EQ(int32_t(RowState::Initializing), StateOf(rows, 4));

    sink.OnGettingInfo(0);
    EXPECT_EQ(u"Getting Info ... ", StatusOf(rows, 4));
    EXPECT_EQ(int32_t(RowState::GettingInfo), StateOf(rows, 4));
    EXPECT_EQ(u"Waiting", StatusOf(rows, 3));
    EXPECT_TRUE(view.visibleRows.empty()) << "the second-to-last row does not scroll to the last";

    EXPECT_TRUE(sink.OnFileInfo(0, 0x2B, 1));
    EXPECT_EQ((int64_t(1) << 32) + 0x2B, rows.EntryAt(4)->duration);
    EXPECT_EQ(4, job.CurrentRow());
    EXPECT_EQ(std::vector<std::u16string>{u"4 song4.mp3"}, view.files) << "the file name stands in for a missing title";
    EXPECT_EQ(int32_t(RowState::Converting), StateOf(rows, 4));
    EXPECT_EQ(u"done", StatusOf(rows, 3));
    EXPECT_EQ(int32_t(RowState::Done), StateOf(rows, 3));
    EXPECT_EQ(std::vector<int>{4}, view.visibleRows);

    EXPECT_FALSE(job.Converting());
    sink.OnFileStart(0, L"", 0, 0, 0, 0);
    EXPECT_TRUE(job.Converting());
    EXPECT_EQ(1, view.gaugeShown);
    EXPECT_EQ(1, view.pollsStarted);
    EXPECT_EQ(u"Waiting", StatusOf(rows, 4));
    EXPECT_EQ(0, rows.EntryAt(4)->duration) << "cleared when the conversion starts";

    sink.OnFailed(0, 3);
    EXPECT_EQ(u"Failed", StatusOf(rows, 4));
    EXPECT_EQ(int32_t(RowState::Failed), StateOf(rows, 4));
    EXPECT_EQ(JobState::Idle, job.State()) << "a failed row puts the job button back to start";
    EXPECT_EQ(JobState::Idle, view.states.back());

    EXPECT_EQ(2, view.pollsStarted) << "the poll finds the end of a failed task";

    sink.OnSetPosFailed(0);
    sink.OnFileStart(0, L"", 0, 0, 0, 0);
    EXPECT_EQ(u"Failed", StatusOf(rows, 4)) << "a failed row stays failed";
    EXPECT_EQ(int32_t(RowState::Failed), StateOf(rows, 4));
    ASSERT_TRUE(job.RowFinished());
    sink.OnFileInfo(0, 1, 0);
    EXPECT_EQ(u"Failed", StatusOf(rows, 4)) << "the next row never reports a failed one done";
    EXPECT_EQ(int32_t(RowState::Failed), StateOf(rows, 4));
    EXPECT_TRUE(sink.OnNotify(0, 7));
    for (int row : {0, 1, 2}) EXPECT_EQ(u"Ready", StatusOf(rows, row)) << row;
}

TEST(ConversionJob, GettingInfoShowsTheNextRowOnlyWhenTwoRowsFollow) {
    const struct {
        int rows, row;
        std::vector<int> visible;
    } cases[] = {{6, 3, {4}}, {6, 4, {}}, {6, 5, {}}, {3, 0, {1}}, {1, 0, {}}};
    for (const auto& c : cases) {
        JobFixture f(c.rows);
        ReachRow(f.job, c.rows, c.row);
        auto& [rows, view, recorderView, recorders, job] = f;
        job.OnGettingInfo(0);
        EXPECT_EQ(c.visible, view.visibleRows) << "row " << c.row << " of " << c.rows;
    }
}

TEST(ConversionJob, RowsFinishOneAfterTheOtherUntilNoneIsLeft) {
    JobFixture f(3);
    ConversionJob& job = f.job;
    job.Begin(3);
    EXPECT_TRUE(job.RowFinished());
    EXPECT_TRUE(job.RowFinished());
    EXPECT_FALSE(job.RowFinished()) << "the last row is done";
    EXPECT_EQ(3, job.JobIndex());
    EXPECT_EQ(3, job.JobCount());
}

TEST(ConversionJob, EventsForARowThatIsGoneChangeNothing) {
    JobFixture f(2);
    auto& [rows, view, recorderView, recorders, job] = f;
    ReachRow(job, 5, 3);
    EXPECT_TRUE(job.OnInitialization(0));
    EXPECT_TRUE(job.OnFileInfo(0, 1, 0));
    EXPECT_TRUE(job.OnFailed(0, 0));
    EXPECT_TRUE(view.files.empty());
    EXPECT_TRUE(view.visibleRows.empty());
    for (int row : {0, 1}) EXPECT_EQ(u"Ready", StatusOf(rows, row)) << row;
}

TEST(ConversionJob, EventsThrowNothingBackIntoTheProxyWhenMemoryRunsOut) {
    JobFixture f(2);
    auto& [rows, view, recorderView, recorders, job] = f;
    ReachRow(job, 2, 1);
    I_TransmuteEvent& sink = job;
    const struct {
        const char* what;
        std::function<bool()> call;
    } events[] = {
        {"OnInitialization", [&] { return sink.OnInitialization(0); }},
        {"OnGettingInfo", [&] { return sink.OnGettingInfo(0); }},
        {"OnFileInfo", [&] { return sink.OnFileInfo(0, 1, 0); }},
        {"OnFileStart", [&] { return sink.OnFileStart(0, L"", 0, 0, 0, 0); }},
        {"OnSetPosFailed", [&] { return sink.OnSetPosFailed(0); }},
    };
    for (const auto& e : events) {
        bool threw = false, answer = true;
        {
            uitest::FailingAllocations failing;
            try {
                answer = e.call();
            } catch (...) {
                threw = true;
            }
        }
        EXPECT_FALSE(threw) << e.what;
        EXPECT_FALSE(answer) << e.what << " answers that it could not handle the event";
    }
    EXPECT_TRUE(sink.OnInitialization(0)) << "the job goes on handling events";
    EXPECT_EQ(u"initialization", StatusOf(rows, 1));
}

TEST(ConversionJob, ProtocolMessagesGoToTheProxyWhileThereIsOneAndReleasingEmptiesIt) {
    JobFixture f(0);
    ConversionJob& job = f.job;
    uitest::RecordingProxy proxy;
    LRESULT result = 42;
    EXPECT_FALSE(job.ForwardToConverter(1025, 0, 0, result));
    EXPECT_EQ(42, result) << "no proxy: the window's own answer stays";

    job.AttachConverter(&proxy);
    EXPECT_TRUE(job.ForwardToConverter(1025, 0, 0, result));
    EXPECT_EQ(1, result) << "the heartbeat gets the proxy's 1";
    EXPECT_TRUE(job.ForwardToConverter(1034, 0, 0, result));
    EXPECT_EQ(0, result);
    result = 42;
    EXPECT_FALSE(job.ForwardToConverter(1024, 0, 0, result)) << "below the protocol's range";
    EXPECT_EQ(42, result);
    EXPECT_EQ((std::vector<uint32_t>{1025, 1034}), proxy.messages);

    EXPECT_TRUE(job.ReleaseConverter());
    EXPECT_EQ(1, proxy.releases);
    EXPECT_EQ(nullptr, job.Converter());
    EXPECT_TRUE(job.ReleaseConverter()) << "nothing held: still true, nothing released twice";
    EXPECT_EQ(1, proxy.releases);
    EXPECT_FALSE(job.ForwardToConverter(1025, 0, 0, result));
}

}  // namespace
