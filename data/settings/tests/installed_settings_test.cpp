// The settings files as installed, read through the settings component as
// the user interface reads them.
#include "framework/ModuleFolder.h"
#include "framework/Plug/PlugAutoPtr"
#include "interfaces/I_SaveOptionXml.h"
#include "outside/settings-xml/tests/component_test_support.h"
#include "testing/file_util.h"
#include "testing/install_copy.h"

#include <gtest/gtest.h>

#include <string>

using componenttest::ComponentSession;
using testing::Narrow;

namespace {

using Settings = PlugPtr<I_SaveOptionXml>;

const char kChanged[] = "the installed file differs from the one the build installs (was the application run "
                        "from build/win/app?)";

bool EndsWith(const std::wstring& text, const std::wstring& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

TEST(InstalledSettings, SystemFileHoldsTheLanguageTheProcessorFlagsAndTheBitRate) {
    RUN_IN_INSTALL_COPY();
    ComponentSession session;
    for (bool loadedByPath : {false, true}) {
        SCOPED_TRACE(loadedByPath ? "loaded by path" : "new instance");
        Settings settings;
        ASSERT_TRUE(settings.Create("SaveOptionXml"));
        if (loadedByPath) {
            ASSERT_TRUE(settings->Load((ModuleFolder() + L"sys\\option.xml").c_str()));
        }
        const struct {
            const wchar_t* key;
            int32_t value;
        } numbers[] = {{L"languages_set", 0},   {L"enabled_mul_cpu", 1}, {L"enabled_cpu_mmx", 1},
                       {L"enabled_cpu_sse", 1}, {L"enabled_cpu_sse2", 1}};
        for (const auto& n : numbers) {
            int32_t value = -1;
            EXPECT_TRUE(settings->GetInt(n.key, &value)) << Narrow(n.key);
            EXPECT_EQ(n.value, value) << Narrow(n.key) << ": " << kChanged;
        }
        ASSERT_TRUE(settings->SelectNode(true, L"Encoder"));
        int32_t rate = 0;
        EXPECT_TRUE(settings->GetInt(L"MP2\\bitrate", &rate));
        EXPECT_EQ(192, rate) << kChanged;
        EXPECT_EQ(std::wstring(L"192"), settings->GetString(L"MP2\\bitrate")) << "the settings dialog reads it as text";
    }
}

TEST(InstalledSettings, ApplicationFileHoldsWhatTheProgramReadsBeforeItWritesAnything) {
    RUN_IN_INSTALL_COPY();
    ComponentSession session;
    Settings settings;
    ASSERT_TRUE(settings.Create("SaveOptionXml"));
    ASSERT_TRUE(settings->Load((ModuleFolder() + L"sys\\soft\\Sonorbay\\optionmp3.xml").c_str()));
    const auto text = [&](const wchar_t* key) { return std::wstring(settings->GetString(key)); };

    // Converted from text before anything writes them: decimal text, a fresh
    // installation asking for the first-run values.
    EXPECT_EQ(L"0", text(L"BackGroundvalue")) << kChanged;
    EXPECT_EQ(L"0", text(L"AutoShutdown")) << kChanged;
    EXPECT_EQ(L"Sonorvane", text(L"SoftwareName"));
    for (const wchar_t* key : {L"Status", L"version"}) EXPECT_NE(L"", text(key)) << Narrow(key);
    // Both the settings dialog and the authoring step read NTSC from 1.
    int32_t standard = 0;
    EXPECT_TRUE(settings->GetInt(L"NTSC_PAL", &standard));
    EXPECT_EQ(1, standard);

    const std::wstring picture = text(L"AboutImagePath");
    EXPECT_TRUE(EndsWith(picture, L".bmp")) << Narrow(picture);
    EXPECT_EQ(std::wstring::npos, picture.find_first_of(L"\\/:")) << "a name inside the Vobsmith folder";

    // Addresses of our own, under the reserved .example domain.
    for (const wchar_t* key : {L"Web", L"WebHelp"}) {
        const std::wstring address = text(key);
        EXPECT_EQ(0u, address.rfind(L"https://", 0)) << Narrow(address);
        const std::wstring host = address.substr(8, address.find(L'/', 8) - 8);
        EXPECT_TRUE(EndsWith(host, L".example")) << Narrow(address);
    }
    const std::wstring mail = text(L"EMail");
    EXPECT_NE(std::wstring::npos, mail.find(L'@')) << Narrow(mail);
    EXPECT_TRUE(EndsWith(mail, L".example")) << Narrow(mail);
}
