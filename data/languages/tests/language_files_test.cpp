// The installed language files, read through the translation component as
// the user interface reads them.
#include "framework/ModuleFolder.h"
#include "framework/Plug/PlugAutoPtr"
#include "interfaces/I_MultiLang.h"
#include "outside/settings-xml/tests/component_test_support.h"
#include "testing/file_util.h"
#include "testing/install_copy.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

using componenttest::ComponentSession;
using testing::Narrow;

namespace {

using Texts = PlugPtr<I_MultiLang>;

const wchar_t kLanguageFolder[] = L"sys\\soft\\Sonorbay\\languages\\";

// The keys of ui_text_keys.txt, collected by hand from the windows and
// messages that use them.
std::vector<std::wstring> InterfaceKeys() {
    std::istringstream lines(testing::ReadFileBytes(std::wstring(LANGUAGE_TESTS_DIR) + L"ui_text_keys.txt"));
    std::vector<std::wstring> keys;
    for (std::string line; std::getline(lines, line);) {
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
        if (!line.empty() && line[0] != '#') keys.push_back(testing::Widen(line));
    }
    return keys;
}

bool HasIdeograph(const std::wstring& text) {
    for (wchar_t c : text)
        if (c >= 0x4E00 && c <= 0x9FFF) return true;
    return false;
}

bool IsPlainAscii(const std::wstring& text) {
    for (wchar_t c : text)
        if (c < 0x20 || c > 0x7E) return false;
    return true;
}

}  // namespace

TEST(LanguageFiles, EveryInterfaceKeyHasATextInEveryLanguage) {
    RUN_IN_INSTALL_COPY();
    ComponentSession session;
    const std::vector<std::wstring> keys = InterfaceKeys();
    ASSERT_GT(keys.size(), 90u) << "the key list was not read";
    for (const wchar_t* file : {L"english.xml", L"chinese.xml", L"default.xml"}) {
        SCOPED_TRACE(Narrow(file));
        Texts texts;
        ASSERT_TRUE(texts.Create("MultiLang"));
        ASSERT_TRUE(texts->Load((ModuleFolder() + kLanguageFolder + file).c_str()));
        for (const std::wstring& key : keys) {
            const wchar_t* text = texts->GetText(key.c_str());
            ASSERT_NE(nullptr, text);
            EXPECT_NE(std::wstring(), text) << Narrow(key) << " has no text";
        }
    }
}

TEST(LanguageFiles, EnglishIsPlainTextAndChineseIsChinese) {
    RUN_IN_INSTALL_COPY();
    ComponentSession session;
    Texts english, chinese;
    ASSERT_TRUE(english.Create("MultiLang"));
    ASSERT_TRUE(chinese.Create("MultiLang"));
    ASSERT_TRUE(english->Load((ModuleFolder() + kLanguageFolder + L"english.xml").c_str()));
    ASSERT_TRUE(chinese->Load((ModuleFolder() + kLanguageFolder + L"chinese.xml").c_str()));
    for (const std::wstring& key : InterfaceKeys()) {
        const std::wstring en = english->GetText(key.c_str()), zh = chinese->GetText(key.c_str());
        // English texts also pass unchanged through the Western code page.
        EXPECT_TRUE(IsPlainAscii(en)) << Narrow(key) << ": " << Narrow(en);
        if (key != L"NTSC" && key != L"PAL") {
            EXPECT_TRUE(HasIdeograph(zh)) << Narrow(key) << ": " << Narrow(zh);
        }
    }
    EXPECT_EQ(L"Information", std::wstring(english->GetText(L"Information")));
    EXPECT_EQ(L"\u63d0\u793a", std::wstring(chinese->GetText(L"Information")));
    EXPECT_EQ(L"\u786e\u5b9a", std::wstring(chinese->GetText(L"ok")));
}

TEST(LanguageFiles, TextsThatOthersContinueEndOrStartWhereTheValueJoins) {
    RUN_IN_INSTALL_COPY();
    ComponentSession session;
    // Numbers and dates follow these texts directly; paths come before the last two.
    const wchar_t* const followedByValue[] = {L"AddTotalItems", L"BurnItem", L"BurnSize", L"BurnTimes", L"BurnDate"};
    const wchar_t* const followingAPath[] = {L"InvalidFile", L"NoFoundFile"};
    for (const wchar_t* file : {L"english.xml", L"chinese.xml"}) {
        SCOPED_TRACE(Narrow(file));
        Texts texts;
        ASSERT_TRUE(texts.Create("MultiLang"));
        ASSERT_TRUE(texts->Load((ModuleFolder() + kLanguageFolder + file).c_str()));
        for (const wchar_t* key : followedByValue) {
            const std::wstring text = texts->GetText(key);
            ASSERT_FALSE(text.empty()) << Narrow(key);
            EXPECT_TRUE(text.back() == L' ' || text.back() == L'\uFF1A') << Narrow(key) << ": [" << Narrow(text) << "]";
        }
        for (const wchar_t* key : followingAPath) {
            const std::wstring text = texts->GetText(key);
            EXPECT_EQ(L' ', text.empty() ? L'?' : text.front()) << Narrow(key) << ": [" << Narrow(text) << "]";
        }
    }
}

TEST(LanguageFiles, TheActiveFileStartsAsTheEnglishOne) {
    const std::wstring folder = testing::AppDir() + kLanguageFolder;
    const std::string english = testing::ReadFileBytes(folder + L"english.xml");
    ASSERT_FALSE(english.empty());
    EXPECT_EQ(english, testing::ReadFileBytes(folder + L"default.xml"))
        << "default.xml of the install tree is not the English file (was the language switched in a run of "
           "the application from build/win/app?)";
}
