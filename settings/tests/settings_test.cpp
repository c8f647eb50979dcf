// The typed settings over the real settings component, in a copy of the install tree.
#include "forms/Exception.h"
#include "framework/PlugLoader.h"
#include "settings/BitrateRule.h"
#include "settings/Settings.h"
#include "testing/file_util.h"
#include "testing/install_copy.h"

#include <gtest/gtest.h>
#include <objbase.h>

#include <memory>

namespace {

using settings::AppSettings;
using settings::SystemSettings;

class Plugins {
public:
    Plugins() { ::CoInitialize(nullptr); loader_ = std::make_unique<InitPlug>(); }
    // The loader is reset by hand because members are destroyed only after the destructor body,
    // which would put its teardown after CoUninitialize.
    ~Plugins() { loader_.reset(); ::CoUninitialize(); }

private:
    std::unique_ptr<InitPlug> loader_;
};

TEST(Settings, TheBitRateLivesInTheEncoderNodeAndReadsAsTheRateTheConverterUses) {
    RUN_IN_INSTALL_COPY();
    Plugins plugins;
    const struct {
        int32_t stored, used;
    } cases[] = {{224, 224}, {128, 128}, {100, 192}, {0, 192}};
    for (const auto& c : cases) {
        {
            SystemSettings s;
            s.SetBitrate(c.stored);
            // If the bit rate's node were still entered, this key would land inside it and the
            // root read below would miss it.
            s.SetLanguageChoice(1);  // a root key beside it, on the same instance
            s.Save();
        }
        SystemSettings later;
        EXPECT_EQ(c.used, later.Bitrate()) << c.stored;
        // The text is the raw stored value: for 100 it stays "100" while Bitrate() answers 192.
        EXPECT_EQ(std::to_wstring(c.stored), later.StoredBitrateText());
        EXPECT_EQ(1, later.LanguageChoice()) << "the node was left again after the bit rate";
    }
    // The backslash of the key nests its last part inside the node's element.
    const std::string node = testing::Narrow(settings::keys::MP2_bitrate.node);
    const std::string name = testing::Narrow(settings::keys::MP2_bitrate.name);
    const std::string leaf = name.substr(name.rfind('\\') + 1);
    const std::string file = testing::ReadFileBytes(settings::SettingsFilePath(settings::SettingsFile::System));
    // Expects the value 0 because the last case stored it; reordering the cases means changing
    // this search. Comparing positions shows that the rate comes after the opening tag of the
    // node.
    const size_t encoder = file.find("<" + node + ">"), rate = file.find("<" + leaf + ">0</" + leaf + ">");
    EXPECT_TRUE(encoder != std::string::npos && rate != std::string::npos && encoder < rate) << file;
}

TEST(Settings, ApplicationKeysGoToTheApplicationFileAndNumbersReadAsTheyAreWritten) {
    RUN_IN_INSTALL_COPY();
    Plugins plugins;
    {
        AppSettings s;
        s.SetOutputFolder(L"E:\\Musik \u00e9t\u00e9");
        // Written as text but read back through Int(), so this also covers a number taken from
        // decimal text.
        s.SetSkipInvalidFiles(true);
        s.SetBurnToHardDisk(true);
        s.SetTvStandard(settings::kPal);
        s.Save();
    }
    AppSettings later;
    EXPECT_EQ(L"E:\\Musik \u00e9t\u00e9", later.OutputFolder());
    EXPECT_TRUE(later.SkipInvalidFiles());
    EXPECT_EQ(L"1", later.Text(settings::keys::CheckNext)) << "the one-run choice is kept as text";
    EXPECT_TRUE(later.BurnToHardDisk());
    EXPECT_EQ(settings::kPal, later.TvStandard());
    const std::string system = testing::ReadFileBytes(settings::SettingsFilePath(settings::SettingsFile::System));
    // Searches for the key's name, not its value, so even an empty element in the wrong file would
    // be noticed.
    EXPECT_EQ(std::string::npos, system.find(testing::Narrow(settings::keys::Out_pth_HD.name)))
        << "nothing of it in the system file";

    // Nothing is saved from here on: the reads see what the same instance has just set.
    later.SetText(settings::keys::BackGroundvalue, L"x1");
    EXPECT_THROW(later.FirstRunPending(), forms::EConvertError) << "text that is no number is an error";
    // Empty text stands in for an absent key, as Text() answers both with an empty string and
    // Number() turns that into 0.
    later.SetText(settings::keys::BackGroundvalue, L"");
    EXPECT_TRUE(later.FirstRunPending()) << "an absent marker asks for a first run";
}

TEST(Settings, WithoutTheComponentAStoreEitherThrowsOrAnswersTheDefaults) {
    // No plug-ins are loaded in this process: "SaveOptionXml" cannot be created.
    try {
        // The default IfMissing is Throw, so the exception leaves the constructor and the next
        // line is reached only when the test fails.
        SystemSettings s;
        ADD_FAILURE() << "no exception";
    } catch (const forms::Exception& e) {
        EXPECT_EQ(u"The component \"SaveOptionXml\" cannot be created.", e.Message());
    }
    SystemSettings quiet(settings::IfMissing::UseDefaults);
    EXPECT_FALSE(quiet.Available());
    // Without a component the stored rate reads as the preset 0, which is not usable and so
    // becomes 192.
    EXPECT_EQ(settings::kDefaultBitrateKbps, quiet.Bitrate());
    EXPECT_EQ(7, quiet.Int(settings::keys::languages_set, 7));
    // Both calls do nothing without a component; the empty text below shows that the rate was not
    // kept anywhere.
    quiet.SetBitrate(128);
    quiet.Save();
    EXPECT_EQ(L"", quiet.StoredBitrateText());
}

}  // namespace
