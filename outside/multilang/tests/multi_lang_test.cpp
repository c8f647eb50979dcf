// The translation component as the application gets it: loaded from the
// install copy's PlugDll folder and created by name.
#include "framework/Plug/PlugAutoPtr"
#include "interfaces/I_MultiLang.h"
#include "outside/settings-xml/tests/component_test_support.h"
#include "testing/file_util.h"
#include "testing/install_copy.h"

#include <gtest/gtest.h>

#include <string>

using componenttest::ComponentSession;
using componenttest::TempFolder;
using testing::Narrow;
using testing::WriteFileBytes;

namespace {

using Texts = PlugPtr<I_MultiLang>;

std::wstring Text(Texts& texts, const wchar_t* key) {
    const wchar_t* text = texts->GetText(key);
    return text ? std::wstring(text) : L"<null>";
}

const char kLanguageFile[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
    "<Language name=\"test\">\r\n"
    "  <!-- a comment between texts -->\r\n"
    "  <text key=\"Information\">\xe6\x8f\x90\xe7\xa4\xba</text>\r\n"
    "  <text key=\"InvalidFile\"> is not a usable audio file.</text>\r\n"
    "  <text key=\"BurnItem\">Items: </text>\r\n"
    "  <text key=\"Markup\">&lt;a&gt; &amp; &quot;b&quot; &#x1F3B5;</text>\r\n"
    "  <text key=\"Cdata\"><![CDATA[<kept & raw>]]></text>\r\n"
    "  <text key=\"Lines\">one\r\ntwo</text>\r\n"
    "  <text key=\"Empty\"/>\r\n"
    "  <text key=\"Twice\">first</text>\r\n"
    "  <text key=\"Twice\">second</text>\r\n"
    "  <text>no key</text>\r\n"
    "  <other key=\"Other\">not a text element</other>\r\n"
    "</Language>\r\n";

const struct {
    const wchar_t* key;
    const wchar_t* text;
} kExpected[] = {
    {L"Information", L"\u63d0\u793a"},
    {L"InvalidFile", L" is not a usable audio file."},
    {L"BurnItem", L"Items: "},
    {L"Markup", L"<a> & \"b\" \U0001F3B5"},
    {L"Cdata", L"<kept & raw>"},
    {L"Lines", L"one\ntwo"},
    {L"Empty", L""},
    {L"Twice", L"first"},
    {L"Other", L""},
    {L"information", L""},
    {L"absent", L""},
};

// The same document as UTF-16 little-endian with a byte order mark.
std::string AsUtf16(const char* utf8) {
    const std::wstring wide = testing::Widen(utf8);
    std::wstring declared = wide;
    const size_t at = declared.find(L"UTF-8");
    declared.replace(at, 5, L"UTF-16");
    std::string bytes = "\xff\xfe";
    for (wchar_t c : declared) {
        bytes += static_cast<char>(c & 0xff);
        bytes += static_cast<char>(c >> 8);
    }
    return bytes;
}

}  // namespace

TEST(MultiLang, GivesEveryTextExactlyAsTheFileHoldsIt) {
    RUN_IN_INSTALL_COPY();
    ComponentSession session;
    TempFolder folder(L"multilang");
    const struct {
        const char* encoding;
        std::string bytes;
    } files[] = {{"UTF-8", kLanguageFile}, {"UTF-16", AsUtf16(kLanguageFile)}};
    for (const auto& f : files) {
        SCOPED_TRACE(f.encoding);
        const std::wstring path = folder.path() + testing::Widen(f.encoding) + L" #1 %20 \u8bed\u8a00.xml";
        ASSERT_TRUE(WriteFileBytes(path, f.bytes));
        Texts texts;
        ASSERT_TRUE(texts.Create("MultiLang"));
        ASSERT_TRUE(texts->Load(path.c_str()));
        for (const auto& e : kExpected) EXPECT_EQ(std::wstring(e.text), Text(texts, e.key)) << Narrow(e.key);
    }
}

TEST(MultiLang, NeverAnswersNullAndForgetsTheLastFileWhenALoadFails) {
    RUN_IN_INSTALL_COPY();
    ComponentSession session;
    TempFolder folder(L"multilang");
    const std::wstring good = folder.path() + L"good.xml";
    ASSERT_TRUE(WriteFileBytes(good, kLanguageFile));

    Texts texts;
    ASSERT_TRUE(texts.Create("MultiLang"));
    EXPECT_EQ(L"", Text(texts, L"Information")) << "before any Load";
    EXPECT_EQ(L"", Text(texts, nullptr));

    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"missing", ""},
        {"empty", ""},
        {"cut short", "<Language><text key=\"Information\">x</text"},
        {"binary", std::string("\0\x01\x02\xff\xfe\x00", 6)},
        {"with a DTD", "<!DOCTYPE Language [<!ENTITY e \"x\">]><Language><text key=\"Information\">&e;</text></Language>"},
    };
    int serial = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(texts->Load(good.c_str()));
        ASSERT_EQ(L"\u63d0\u793a", Text(texts, L"Information"));
        const std::wstring path = folder.path() + L"bad" + std::to_wstring(serial++) + L".xml";
        if (std::string(c.what) != "missing") {
            ASSERT_TRUE(WriteFileBytes(path, c.bytes));
        }
        EXPECT_FALSE(texts->Load(path.c_str()));
        for (const auto& e : kExpected) EXPECT_EQ(L"", Text(texts, e.key)) << Narrow(e.key);
    }
    EXPECT_FALSE(texts->Load(nullptr));
    EXPECT_EQ(L"", Text(texts, L"Information"));
}

TEST(MultiLang, WorksInEveryApartmentAndLeavesItAsItFoundIt) {
    RUN_IN_INSTALL_COPY();
    ComponentSession session;
    TempFolder folder(L"multilang");
    const std::wstring path = folder.path() + L"texts.xml";
    ASSERT_TRUE(WriteFileBytes(path, kLanguageFile));
    using componenttest::Apartment;
    for (Apartment apartment : {Apartment::None, Apartment::SingleThreaded, Apartment::MultiThreaded}) {
        SCOPED_TRACE(static_cast<int>(apartment));
        const std::string failures = componenttest::RunInApartment(apartment, [&]() -> std::string {
            Texts texts;
            if (!texts.Create("MultiLang")) return "not created";
            if (!texts->SelfTest()) return "self-check failed";
            if (!texts->Load(path.c_str())) return "not loaded";
            return std::wstring(texts->GetText(L"BurnItem")) == L"Items: " ? "" : "wrong text";
        });
        EXPECT_EQ("", failures);
    }
}
