// The bit rate chosen in the settings window reaches the converter: a whole
// hard-disk job after the window's OK, its converted file judged by ffprobe.
#include "forms/tests/dialog_input.h"
#include "forms/tests/dialog_watcher.h"
#include "framework/ModuleFolder.h"
#include "settings/Settings.h"
#include "test_audio_files.h"
#include "testing/file_util.h"
#include "testing/install_copy.h"
#include "testing/linux_tool.h"
#include "ui/MainMUI_Option_Unit1.h"
#include "ui/MainMUI_Unit1.h"
#include "ui/Unit1_BurnComplete.h"
#include "ui/Unit1_Output_HD.h"
#include "modal_answerer.h"
#include "ui_session.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

namespace keys = settings::keys;

// Has no trailing backslash, so each use adds its own: one to clear the tree before the job, one
// to reach temp\0.mp2 during it.
constexpr wchar_t kWorkRoot[] = L"C:\\DO3Zurarer";

TEST(OptionJob, TheBitRateChosenInTheSettingsWindowIsTheConvertedFilesRate) {
    RUN_IN_INSTALL_COPY();
    if (!testing::HaveLinuxTool("ffprobe")) GTEST_SKIP() << "ffprobe is not installed";
    uitest::Session session;
    // This path is fixed, unlike the temp folders below, so a 0.mp2 left by an earlier run could
    // otherwise be copied and judged as this job's result.
    testing::DeleteFolderTree(std::wstring(kWorkRoot) + L"\\");
    const std::wstring sources = testing::MakeTempFolder(L"sources");
    const std::wstring out = testing::MakeTempFolder(L"out");
    const std::wstring kept = sources + L"converted.mp2";
    ASSERT_TRUE(uitest::WriteWav(sources + L"one.wav", 2000));
    {
        // The settings are saved before the main form is constructed, so the form starts from
        // stored first-run values.
        settings::AppSettings s;
        if (s.FirstRunPending()) s.WriteFirstRunValues();
        s.Save();
    }
    ::DeleteFileW((ModuleFolder() + L"sys\\soft\\Sonorbay\\Discwright\\cdrecord.scenario").c_str());
    ui::TMainMUI_Form1 form;
    {
        // Scoped to the startup scan, so that its IDNO answer is gone before the settings window
        // opens.
        formstest::DialogWatcher noHardDisk(IDNO);
        form.Show();
        ASSERT_TRUE(uitest::PumpUntil([&] { return form.Recorders().StartupScanDone(); }, 90000)) << "the scan ends";
    }
    // The starting rate must differ from 224, or the later checks would pass even if the choice
    // had no effect.
    ASSERT_EQ(192, settings::SystemSettings().Bitrate()) << "the installed rate";

    // The settings window: 224 kbit/s, and the output to the hard disk.
    uitest::ModalAnswerer option(L"TMainMUI_Option", [&](forms::TForm& f) {
        auto& o = dynamic_cast<ui::TMainMUI_Option&>(f);
        o.cbobitrate.SetItemIndex(2);
        // A click toggles the box, so it is sent only when the box is unchecked.
        if (!o.chkBurnHD.Checked()) o.chkBurnHD.Click();
        o.edPath.SetText(out);
        o.TntButton3.Click();
    });
    form.Option1.Click();
    ASSERT_EQ(1, option.Answered());
    EXPECT_EQ(224, settings::SystemSettings().Bitrate());

    const HDROP drop = formstest::MakeDrop({sources + L"one.wav"});
    ::SendMessageW(form.Handle(), WM_DROPFILES, reinterpret_cast<WPARAM>(drop), 0);
    ASSERT_EQ(1, form.Rows().Count());
    uitest::ModalAnswerer folder(L"TForm1_Output_HD", [](forms::TForm& f) {
        dynamic_cast<ui::TForm1_Output_HD&>(f).TntButton1.Click();
    });
    bool copied = false;
    // The file is copied from inside the job, while the authoring window is up, because the work
    // folder is not relied on to keep it afterwards. If the handler runs again, a failed copy is
    // retried and a successful one is left alone.
    uitest::ModalAnswerer authoring(L"TForm1_MuxDVD", [&](forms::TForm&) {
        if (!copied) copied = ::CopyFileW((std::wstring(kWorkRoot) + L"\\temp\\0.mp2").c_str(), kept.c_str(), FALSE);
    });
    uitest::ModalAnswerer completion(L"TfmBurnComplete", [](forms::TForm& f) {
        dynamic_cast<ui::TfmBurnComplete&>(f).btnClose.Click();
    });
    // The three answerers above must exist before this click, since the job opens their windows.
    form.ToolButton16.Click();
    ASSERT_TRUE(uitest::PumpUntil([&] { return !form.Job().Active(); }, 240000)) << "the job ends";
    ASSERT_TRUE(copied) << "the converted file was seen while authoring";

    std::string probe;
    ASSERT_EQ(0, testing::RunLinuxCommand({"ffprobe", "-v", "error", "-select_streams", "a:0", "-show_entries",
                                           "stream=codec_name,bit_rate,sample_rate,channels", "-of",
                                           "default=noprint_wrappers=1", testing::UnixPath(kept)},
                                          60000, &probe))
        << probe;
    EXPECT_NE(std::string::npos, probe.find("codec_name=mp2")) << probe;
    // ffprobe reports bits per second, so 224 kbit/s reads as 224000; the installed 192 would read
    // as 192000.
    EXPECT_NE(std::string::npos, probe.find("bit_rate=224000")) << probe;
    EXPECT_NE(std::string::npos, probe.find("sample_rate=48000")) << probe;
    EXPECT_NE(std::string::npos, probe.find("channels=2")) << probe;
    testing::DeleteFolderTree(sources);
    testing::DeleteFolderTree(out);
}

}  // namespace
