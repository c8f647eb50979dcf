// The settings files as installed, read through the settings component as
// the user interface reads them.
#include "framework/Plug/PlugAutoPtr"
#include "interfaces/I_SaveOptionXml.h"
#include "outside/settings-xml/tests/component_test_support.h"
#include "settings/Settings.h"
#include "testing/file_util.h"
#include "testing/install_copy.h"

#include <gtest/gtest.h>

#include <string>

using componenttest::ComponentSession;
using testing::Narrow;
namespace keys = settings::keys;

namespace {

using Settings = PlugPtr<I_SaveOptionXml>;

// Added to checks of exact values, which hold only while the installed file is unchanged.
const char kChanged[] = "the installed file differs from the one the build installs (was the application run "
                        "from build/win/app?)";

// The length test must come first: for a text shorter than the ending, the subtraction would wrap
// round to a huge position and compare would throw.
bool EndsWith(const std::wstring& text, const std::wstring& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

TEST(InstalledSettings, SystemFileHoldsTheLanguageTheProcessorFlagsAndTheBitRate) {
    RUN_IN_INSTALL_COPY();
    ComponentSession session;
    // The same checks run twice, on a freshly created instance without a Load call and on one that
    // loads the System file by its path. Both must give the same values.
    for (bool loadedByPath : {false, true}) {
        SCOPED_TRACE(loadedByPath ? "loaded by path" : "new instance");
        Settings settings;
        ASSERT_TRUE(settings.Create("SaveOptionXml"));
        if (loadedByPath) {
            ASSERT_TRUE(settings->Load(settings::SettingsFilePath(settings::SettingsFile::System).c_str()));
        }
        const struct {
            const settings::Key& key;
            int32_t value;
        } numbers[] = {{keys::languages_set, 0},   {keys::enabled_mul_cpu, 1}, {keys::enabled_cpu_mmx, 1},
                       {keys::enabled_cpu_sse, 1}, {keys::enabled_cpu_sse2, 1}};
        for (const auto& n : numbers) {
            // The key's own file is checked too, since a key that belonged to another file would
            // make the read below test the wrong thing.
            EXPECT_EQ(settings::SettingsFile::System, n.key.file) << Narrow(n.key.name);
            // -1 is none of the expected values, so a read that leaves the variable alone cannot
            // pass.
            int32_t value = -1;
            EXPECT_TRUE(settings->GetInt(n.key.name, &value)) << Narrow(n.key.name);
            EXPECT_EQ(n.value, value) << Narrow(n.key.name) << ": " << kChanged;
        }
        ASSERT_EQ(settings::SettingsFile::System, keys::MP2_bitrate.file);
        // The bit rate is read under its own node, so that node is selected first. A failure ends
        // the test here because the reads after it depend on the selection.
        ASSERT_TRUE(settings->SelectNode(true, keys::MP2_bitrate.node));
        int32_t rate = 0;
        EXPECT_TRUE(settings->GetInt(keys::MP2_bitrate.name, &rate));
        EXPECT_EQ(192, rate) << kChanged;
        EXPECT_EQ(std::wstring(L"192"), settings->GetString(keys::MP2_bitrate.name))
            << "the settings dialog reads it as text";
    }
}

TEST(InstalledSettings, ApplicationFileHoldsWhatTheProgramReadsBeforeItWritesAnything) {
    RUN_IN_INSTALL_COPY();
    ComponentSession session;
    Settings settings;
    ASSERT_TRUE(settings.Create("SaveOptionXml"));
    ASSERT_TRUE(settings->Load(settings::SettingsFilePath(settings::SettingsFile::Application).c_str()));
    // Reads a key as raw text, to compare with the typed reads below. It uses EXPECT because an
    // ASSERT cannot stand in a function that returns a value.
    const auto text = [&](const settings::Key& key) {
        EXPECT_EQ(settings::SettingsFile::Application, key.file) << Narrow(key.name);
        return std::wstring(settings->GetString(key.name));
    };
    // The typed reads the user interface makes, on an instance of their own.
    settings::AppSettings app;

    // Converted from text before anything writes them: decimal text, a fresh
    // installation asking for the first-run values.
    EXPECT_EQ(L"0", text(keys::BackGroundvalue)) << kChanged;
    EXPECT_TRUE(app.FirstRunPending());
    EXPECT_EQ(L"0", text(keys::AutoShutdown)) << kChanged;
    EXPECT_EQ(L"Sonorvane", app.SoftwareName());
    // The exact texts are not fixed here: they must not be empty, and the typed reads must return
    // the same.
    for (const settings::Key& key : {keys::Status, keys::version}) EXPECT_NE(L"", text(key)) << Narrow(key.name);
    EXPECT_EQ(text(keys::Status), app.StatusText());
    EXPECT_EQ(text(keys::version), app.Version());
    // Both the settings dialog and the authoring step read NTSC from 1.
    int32_t standard = 0;
    // The standard is read twice, as a raw number and through AppSettings, and both must give
    // kNtsc.
    EXPECT_TRUE(settings->GetInt(keys::NTSC_PAL.name, &standard));
    EXPECT_EQ(settings::kNtsc, standard);
    EXPECT_EQ(settings::kNtsc, app.TvStandard());

    const std::wstring picture = app.AboutImagePath();
    EXPECT_TRUE(EndsWith(picture, L".bmp")) << Narrow(picture);
    // A separator or a drive colon would make this a path and not a bare file name.
    EXPECT_EQ(std::wstring::npos, picture.find_first_of(L"\\/:")) << "a name inside the Vobsmith folder";

    // Addresses of our own, under the reserved .example domain.
    for (const std::wstring& address : {app.WebAddress(), app.HelpAddress()}) {
        // rfind with position 0 can match only at the start, so this tests the prefix.
        EXPECT_EQ(0u, address.rfind(L"https://", 0)) << Narrow(address);
        // The prefix is 8 characters long, so the host runs from there to the next slash: a slash
        // at index 20 gives 12 characters. With no slash the count becomes huge, and substr stops
        // at the end of the text.
        const std::wstring host = address.substr(8, address.find(L'/', 8) - 8);
        EXPECT_TRUE(EndsWith(host, L".example")) << Narrow(address);
    }
    const std::wstring mail = app.MailAddress();
    EXPECT_NE(std::wstring::npos, mail.find(L'@')) << Narrow(mail);
    EXPECT_TRUE(EndsWith(mail, L".example")) << Narrow(mail);
}
