// The settings document component as the application gets it: loaded from
// the install copy's PlugDll folder and created by name.
#include "framework/ModuleFolder.h"
#include "framework/Plug/PlugAutoPtr"
#include "interfaces/I_SaveOptionXml.h"
#include "outside/settings-xml/tests/component_test_support.h"
#include "settings/SettingsKeys.h"
#include "testing/file_util.h"
#include "testing/linux_tool.h"
#include "testing/install_copy.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

using componenttest::ComponentSession;
using componenttest::TempFolder;
using testing::Narrow;
using testing::ReadFileBytes;
using testing::WriteFileBytes;

namespace {

using Settings = PlugPtr<I_SaveOptionXml>;
namespace keys = settings::keys;

// Copies the text out at once, so a result doesn't depend on what a later call does to the
// component's buffer. A null answer becomes "<null>", which differs from the empty text: a test
// expecting L"" then fails with a readable message instead of building a wstring from a null
// pointer.
std::wstring Text(Settings& settings, const wchar_t* key) {
    const wchar_t* text = settings->GetString(key);
    return text ? std::wstring(text) : L"<null>";
}

// The parts of a key as the document names its elements, in UTF-8.
std::vector<std::string> KeyParts(const wchar_t* key) {
    // Cuts at each backslash: "Outer\inner" is found at 5, gives "Outer", goes on from 6 and ends
    // with "inner". A key without a separator gives one part, and an empty key gives one empty
    // part, so callers check the count they rely on.
    std::vector<std::string> parts;
    const std::wstring text = key;
    for (size_t from = 0;;) {
        const size_t at = text.find(L'\\', from);
        // When no separator is left, at is npos and at - from is still longer than the rest of the
        // text, so substr simply takes everything up to the end.
        parts.push_back(Narrow(text.substr(from, at - from)));
        if (at == std::wstring::npos) return parts;
        from = at + 1;
    }
}

std::string Open(const std::string& name) { return "<" + name + ">"; }
std::string Close(const std::string& name) { return "</" + name + ">"; }
// The text is put in as it stands, without XML escaping, so this only matches saved elements whose
// text has no markup characters, such as "224" or "1".
std::string Element(const std::string& name, const std::string& text) { return Open(name) + text + Close(name); }

// A file holding a document written by hand, loaded into a new instance.
void WriteDocument(const std::wstring& path, const std::string& body) {
    // The declaration is added here, so body starts with the root element or a comment before it.
    // A failed ASSERT leaves only this helper, not the calling test, and it needs the helper to
    // return void.
    ASSERT_TRUE(WriteFileBytes(path, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n" + body));
}

}  // namespace

// Round trip through the disk: one instance writes texts and numbers, and a second one, created
// after the first is gone, must read the same values from the file.
TEST(SaveOptionXml, KeepsEveryValueForALaterInstance) {
    RUN_IN_INSTALL_COPY();
    // Locals are destroyed in reverse order, so the component holders declared further down let go
    // of their objects before the session frees the libraries and leaves COM. The other tests keep
    // the same order.
    ComponentSession session;
    TempFolder folder(L"settings");
    // Characters that a URL or the code page would change stay in the path.
    const std::wstring file = folder.path() + L"values #1 %20 \u8bbe\u7f6e.xml";

    // Each text strains a different step. Markup holds characters that need escaping, including
    // "]]>", Padded loses its blanks if white space is trimmed, Astral needs a surrogate pair, and
    // Deep\er\Key needs two parent elements to be created on the way.
    const struct {
        const wchar_t* key;
        std::wstring text;
    } texts[] = {
        {L"PicturePath", L"C:\\Program Files\\Sonorvane\\sys\\soft\\Sonorbay\\Vobsmith\\DefBMP\\background.bmp"},
        {L"VolumeName", L"\u6211\u7684\u97f3\u4e50 \u30c6\u30b9\u30c8"},
        {L"Markup", L"<a href=\"x\">&amp; 'quoted'</a> ]]>"},
        {L"Padded", L"  blanks at both ends  "},
        {L"Empty", L""},
        {L"Astral", L"note \U0001F3B5"},
        {L"Long", std::wstring(5000, L'x')},
        {L"Deep\\er\\Key", L"nested"},
        {L"\u97f3\u4e50", L"a key in Chinese"},
    };
    const struct {
        const wchar_t* key;
        int32_t value;
    } numbers[] = {{L"zero", 0}, {L"small", 8}, {L"negative", -1}, {L"lowest", INT32_MIN}, {L"highest", INT32_MAX}};
    {
        // The writer lives in its own block, so the reader below can take nothing from its memory,
        // only from the file.
        Settings writer;
        ASSERT_TRUE(writer.Create("SaveOptionXml"));
        // Load answers false because there is no file yet, but it still sets the path that the
        // later Save writes to.
        EXPECT_FALSE(writer->Load(file.c_str())) << "a missing file reads as empty";
        for (const auto& t : texts) {
            // Setting each key twice covers both creating an element and replacing its text. If
            // the second call added another element or appended to the first, the reader would not
            // get the second value alone.
            ASSERT_TRUE(writer->SetString(t.key, L"first value, replaced below"));
            ASSERT_TRUE(writer->SetString(t.key, t.text.c_str())) << Narrow(t.key);
        }
        for (const auto& n : numbers) ASSERT_TRUE(writer->SetInt(n.key, n.value));
        ASSERT_TRUE(writer->Save());
    }
    Settings reader;
    ASSERT_TRUE(reader.Create("SaveOptionXml"));
    ASSERT_TRUE(reader->Load(file.c_str()));
    for (const auto& t : texts) EXPECT_EQ(t.text, Text(reader, t.key)) << Narrow(t.key);
    for (const auto& n : numbers) {
        // The preset is not one of the values in the table, so a GetInt that answers true without
        // storing anything is noticed.
        int32_t value = 12345;
        EXPECT_TRUE(reader->GetInt(n.key, &value)) << Narrow(n.key);
        EXPECT_EQ(n.value, value) << Narrow(n.key);
        EXPECT_EQ(std::to_wstring(n.value), Text(reader, n.key)) << "numbers are kept as decimal text";
    }
}

// The document is written by hand because SetInt would never produce most of these forms, such as
// "+3", a number between line breaks or one inside a CDATA section. The limits are tried from both
// sides: 2147483647 is read, 2147483648 is refused.
TEST(SaveOptionXml, GetIntReadsDecimalTextAndNothingElse) {
    RUN_IN_INSTALL_COPY();
    ComponentSession session;
    TempFolder folder(L"settings");
    const std::wstring file = folder.path() + L"numbers.xml";
    WriteDocument(file,
                  "<Settings><plain>42</plain><spaced>\r\n  -7 \r\n</spaced><plus>+3</plus><max>2147483647</max>"
                  "<min>-2147483648</min><over>2147483648</over><word>abc</word><fraction>1.5</fraction>"
                  "<hex>0x10</hex><tail>12abc</tail><empty></empty><cdata><![CDATA[99]]></cdata></Settings>");
    Settings settings;
    ASSERT_TRUE(settings.Create("SaveOptionXml"));
    ASSERT_TRUE(settings->Load(file.c_str()));
    const struct {
        const wchar_t* key;
        bool ok;
        int32_t value;
    } cases[] = {
        {L"plain", true, 42},    {L"spaced", true, -7},  {L"plus", true, 3},       {L"max", true, INT32_MAX},
        {L"min", true, INT32_MIN}, {L"cdata", true, 99},  {L"over", false, 0},      {L"word", false, 0},
        {L"fraction", false, 0}, {L"hex", false, 0},     {L"tail", false, 0},      {L"empty", false, 0},
        {L"absent", false, 0},
    };
    for (const auto& c : cases) {
        // The preset differs from every expected number, so a refused text that still stored
        // something, for instance the 12 of "12abc", would show.
        int32_t value = -555;
        EXPECT_EQ(c.ok, settings->GetInt(c.key, &value)) << Narrow(c.key);
        EXPECT_EQ(c.ok ? c.value : -555, value) << Narrow(c.key) << ": a value that is not a number leaves the preset";
    }
}

// Two kinds of key read as empty here: well-formed names that are merely not in the document, and
// texts that can't name an element. Only the second kind must also be refused for writing.
TEST(SaveOptionXml, AbsentAndInvalidKeysReadEmptyAndAreNotWritten) {
    RUN_IN_INSTALL_COPY();
    ComponentSession session;
    TempFolder folder(L"settings");
    const std::wstring file = folder.path() + L"keys.xml";
    Settings settings;
    ASSERT_TRUE(settings.Create("SaveOptionXml"));
    // The answer is ignored because the file does not exist yet. The call is needed for its path,
    // which Save uses at the end.
    settings->Load(file.c_str());

    // "*", "..", "a[1]" and the last entry mean something in XPath. Refusing them as names keeps a
    // key from selecting nodes other than the one path it spells.
    for (const wchar_t* key : {L"absent", L"absent\\below", L"", L"\\a", L"a\\", L"a\\\\b", L"1abc", L"a b",
                               L"a:b", L"a/b", L"*", L"a[1]", L"..", L"a'] | //*[x='"}) {
        const wchar_t* text = settings->GetString(key);
        // Must stop the test on null, since the next line compares the pointer's text with a
        // wstring and would read through it.
        ASSERT_NE(nullptr, text) << Narrow(key);
        EXPECT_EQ(std::wstring(), text) << Narrow(key);
        int32_t value = 9;
        EXPECT_FALSE(settings->GetInt(key, &value)) << Narrow(key);
        EXPECT_EQ(9, value);
        // The two keys that start with "absent" are valid names, so writing them would succeed and
        // create elements. They are left out of the refusal checks.
        if (std::wstring(key).rfind(L"absent", 0) != 0) {
            EXPECT_FALSE(settings->SetString(key, L"x")) << Narrow(key);
            EXPECT_FALSE(settings->SetInt(key, 1)) << Narrow(key);
        }
    }
    // Null arguments are refused one at a time. L"a" is a valid key, so the failures of GetInt and
    // SetString with it can only come from the null second argument.
    ASSERT_NE(nullptr, settings->GetString(nullptr));
    EXPECT_EQ(std::wstring(), settings->GetString(nullptr));
    EXPECT_FALSE(settings->GetInt(L"a", nullptr));
    EXPECT_FALSE(settings->SetString(nullptr, L"x"));
    EXPECT_FALSE(settings->SetString(L"a", nullptr));
    // Characters a document cannot hold would make the whole file unreadable.
    EXPECT_FALSE(settings->SetString(L"control", L"bell\a"));
    // A high surrogate without its low half is not a character, so it can't be written as XML
    // text.
    EXPECT_FALSE(settings->SetString(L"surrogate", std::wstring(1, wchar_t(0xD800)).c_str()));

    // One good value after the refusals shows that the document is still usable, and gives Save
    // something to write, so the search for refused pieces runs on a real file.
    ASSERT_TRUE(settings->SetString(L"kept", L"1"));
    ASSERT_TRUE(settings->Save());
    const std::string bytes = ReadFileBytes(file);
    EXPECT_NE(std::string::npos, bytes.find("<kept>1</kept>")) << bytes;
    // "x" was the value of the refused SetString calls, so ">x<" would reveal one that got
    // through. The XML declaration does not trip "<x", because it starts with "<?".
    for (const char* refused : {"<x", ">x<", "control", "surrogate", "bell"})
        EXPECT_EQ(std::string::npos, bytes.find(refused)) << refused << " in " << bytes;
}

// The current node decides where a key is looked up. The test enters and leaves nodes while
// writing, checks the nesting in the raw bytes, then reads back from the root and from inside the
// node.
TEST(SaveOptionXml, SelectNodeReachesTheKeysOfAChildNode) {
    RUN_IN_INSTALL_COPY();
    ComponentSession session;
    TempFolder folder(L"settings");
    const std::wstring file = folder.path() + L"nodes.xml";
    // The bit rate: a two-part key inside a node, beside a key of the root.
    const settings::Key& rateKey = keys::MP2_bitrate;
    const settings::Key& rootKey = keys::languages_set;
    // The test depends on these properties of the key table: the rate key must sit in a node and
    // have two parts, and the other key must belong to the root. If the table changes, it stops
    // here and not at a confusing check later.
    ASSERT_NE(nullptr, rateKey.node);
    ASSERT_EQ(nullptr, rootKey.node);
    const std::vector<std::string> rateParts = KeyParts(rateKey.name);
    ASSERT_EQ(2u, rateParts.size());
    {
        Settings settings;
        ASSERT_TRUE(settings.Create("SaveOptionXml"));
        settings->Load(file.c_str());
        EXPECT_FALSE(settings->SelectNode(false, rateKey.node)) << "the root has no parent";
        // The document is empty, so entering succeeds for a node that is not there yet. The saved
        // bytes show the node with the rate inside it.
        ASSERT_TRUE(settings->SelectNode(true, rateKey.node));
        ASSERT_TRUE(settings->SetInt(rateKey.name, 224));
        // One call goes down two levels. Leaving with the same path goes up both, which is why
        // Inner\Most\key can be read from the rate key's node straight afterwards.
        ASSERT_TRUE(settings->SelectNode(true, L"Inner\\Most"));
        ASSERT_TRUE(settings->SetString(L"key", L"deep"));
        ASSERT_TRUE(settings->SelectNode(false, L"Inner\\Most"));
        EXPECT_EQ(L"deep", Text(settings, L"Inner\\Most\\key")) << "one leave undoes one enter";
        ASSERT_TRUE(settings->SelectNode(false, rateKey.node));
        // Written after the last leave, so it must land at the root. The reader below finds this
        // key there and not from inside the node.
        ASSERT_TRUE(settings->SetInt(rootKey.name, 1));
        EXPECT_FALSE(settings->SelectNode(true, L"not a name"));
        EXPECT_FALSE(settings->SelectNode(true, nullptr));
        ASSERT_TRUE(settings->Save());
    }
    // The layout other readers of the file meet.
    const std::string bytes = ReadFileBytes(file);
    const std::string node = Narrow(rateKey.node), outer = rateParts[0], inner = rateParts[1];
    const size_t nodeAt = bytes.find(Open(node)), outerAt = bytes.find(Open(outer)),
                 rateAt = bytes.find(Element(inner, "224")), outerEnd = bytes.find(Close(outer)),
                 nodeEnd = bytes.find(Close(node));
    // npos is the largest size_t, so a missing tag makes one of the comparisons false: if outerAt
    // is npos, outerAt < rateAt fails. Only nodeEnd, the last in the chain, needs a check of its
    // own.
    EXPECT_TRUE(nodeAt < outerAt && outerAt < rateAt && rateAt < outerEnd && outerEnd < nodeEnd &&
                nodeEnd != std::string::npos)
        << bytes;
    EXPECT_NE(std::string::npos, bytes.find(Element(Narrow(rootKey.name), "1"))) << bytes;

    Settings reader;
    ASSERT_TRUE(reader.Create("SaveOptionXml"));
    ASSERT_TRUE(reader->Load(file.c_str()));
    int32_t rate = 0;
    EXPECT_FALSE(reader->GetInt(rateKey.name, &rate)) << "the key lives inside the node, not at the root";
    ASSERT_TRUE(reader->SelectNode(true, rateKey.node));
    EXPECT_TRUE(reader->GetInt(rateKey.name, &rate));
    EXPECT_EQ(224, rate);
    EXPECT_EQ(L"224", Text(reader, rateKey.name));
    EXPECT_EQ(L"", Text(reader, rootKey.name)) << "root keys are not seen from inside the node";
    // Loading another file starts at its root, even from inside a node.
    ASSERT_TRUE(reader->Load(file.c_str()));
    // The same key read as empty from inside the node just before, so finding it now shows that
    // Load moved the position back to the root.
    int32_t language = 0;
    EXPECT_TRUE(reader->GetInt(rootKey.name, &language));
    EXPECT_EQ(1, language);
}

// An instance on which Load is never called reads and saves sys\option.xml. The test also holds
// two instances at once, each with unsaved changes, to show that neither document leaks into the
// other.
TEST(SaveOptionXml, NewInstanceWorksOnTheSystemFileAndTwoInstancesLiveAtOnce) {
    RUN_IN_INSTALL_COPY();
    ComponentSession session;
    TempFolder folder(L"settings");
    const std::wstring appFile = folder.path() + L"app.xml";
    const std::wstring systemFile = ModuleFolder() + L"sys\\option.xml";
    // A key of the application file only and one of the system file.
    const settings::Key& appKey = keys::CheckNext;
    const settings::Key& systemKey = keys::languages_set;
    // The checks below look for each key in one file and for its absence in the other, which only
    // makes sense while the table assigns the two keys to different files.
    ASSERT_EQ(settings::SettingsFile::Application, appKey.file);
    ASSERT_EQ(settings::SettingsFile::System, systemKey.file);
    {
        Settings application;
        ASSERT_TRUE(application.Create("SaveOptionXml"));
        application->Load(appFile.c_str());
        ASSERT_TRUE(application->SetString(appKey.name, L"1"));
        {
            // A routine creates its own instance while its caller holds one.
            Settings system;
            ASSERT_TRUE(system.Create("SaveOptionXml"));
            ASSERT_TRUE(system->SetInt(systemKey.name, 1));
            ASSERT_TRUE(system->Save());
            EXPECT_EQ(L"", Text(system, appKey.name)) << "each instance keeps its own document";
        }
        // The inner instance has saved and is gone by now, yet the unsaved value of the outer one
        // must still be there, and the system key must not have appeared in it.
        EXPECT_EQ(L"1", Text(application, appKey.name));
        EXPECT_EQ(L"", Text(application, systemKey.name));
        ASSERT_TRUE(application->Save());
    }
    EXPECT_NE(std::string::npos, ReadFileBytes(systemFile).find(Element(Narrow(systemKey.name), "1")));
    EXPECT_EQ(std::string::npos, ReadFileBytes(systemFile).find(Narrow(appKey.name)));

    Settings later;
    ASSERT_TRUE(later.Create("SaveOptionXml"));
    int32_t language = 0;
    EXPECT_TRUE(later->GetInt(systemKey.name, &language));
    EXPECT_EQ(1, language) << "a new instance reads what an earlier one saved";
    // This test never writes the bit rate, so the 192 comes from the option.xml of the install
    // copy. Saving one key must not have dropped the others.
    ASSERT_TRUE(later->SelectNode(true, keys::MP2_bitrate.node));
    EXPECT_EQ(L"192", Text(later, keys::MP2_bitrate.name)) << "the rest of the system file is kept";
    // Called while still inside the bit rate's node, so reading the root key next also shows that
    // Load starts again at the root.
    ASSERT_TRUE(later->Load(appFile.c_str()));
    EXPECT_EQ(L"1", Text(later, appKey.name));
}

// Whatever is wrong with the file, the same contract holds: Load answers false, nothing of the old
// content is visible, and the instance can still be filled and saved over the bad file.
TEST(SaveOptionXml, UnreadableFileReadsEmptyAndTheNextSaveWritesItAnew) {
    RUN_IN_INSTALL_COPY();
    ComponentSession session;
    TempFolder folder(L"settings");
    // The two DOCTYPE cases are well-formed XML, but Load must refuse them too. The expansion case
    // comes to just 10 x 10 = 100 characters, so its size can't be what gets it refused.
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"cut short", "<?xml version=\"1.0\"?><Settings><a>1</a"},
        {"two roots", "<Settings><a>1</a></Settings><Settings/>"},
        {"not XML", "\x89PNG\r\n\x1a\n\0\0\0\rIHDR"},
        {"only a declaration", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"},
        {"bad UTF-8", "<Settings><a>\xff\xfe\xc3</a></Settings>"},
        {"entity expansion", "<?xml version=\"1.0\"?><!DOCTYPE Settings [<!ENTITY x \"xxxxxxxxxx\">"
                             "<!ENTITY y \"&x;&x;&x;&x;&x;&x;&x;&x;&x;&x;\">]><Settings><a>&y;</a></Settings>"},
        {"external entity", "<?xml version=\"1.0\"?><!DOCTYPE Settings [<!ENTITY x SYSTEM \"file:///c:/windows/win.ini\">]>"
                            "<Settings><a>&x;</a></Settings>"},
        {"missing", ""},
    };
    // Gives every case a file of its own, since each one ends with a good document on disk that
    // would spoil the next.
    int serial = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::wstring file = folder.path() + L"case" + std::to_wstring(serial++) + L".xml";
        // Told apart by name because its bytes are the same as those of "empty". One case has no
        // file, the other has a file of zero bytes.
        if (std::string(c.what) != "missing") {
            ASSERT_TRUE(WriteFileBytes(file, c.bytes));
        }
        {
            Settings settings;
            ASSERT_TRUE(settings.Create("SaveOptionXml"));
            EXPECT_FALSE(settings->Load(file.c_str()));
            // "cut short" and "two roots" contain a complete start of <a>1 before the error, so an
            // empty answer shows that no half-read document is kept.
            EXPECT_EQ(L"", Text(settings, L"a"));
            ASSERT_TRUE(settings->SetString(L"b", L"2"));
            ASSERT_TRUE(settings->Save());
        }
        Settings reader;
        ASSERT_TRUE(reader.Create("SaveOptionXml"));
        EXPECT_TRUE(reader->Load(file.c_str())) << "the file was written anew";
        EXPECT_EQ(L"2", Text(reader, L"b"));
        EXPECT_EQ(L"", Text(reader, L"a"));
    }
}

// Without the system file a new instance must still work and remember where to save, although no
// path is ever passed to it.
TEST(SaveOptionXml, MissingSystemFileStartsEmptyAndSaveCreatesIt) {
    RUN_IN_INSTALL_COPY();
    ComponentSession session;
    const std::wstring systemFile = ModuleFolder() + L"sys\\option.xml";
    // Must succeed, so it also proves that the install copy had the file and that the instance
    // below really starts without it.
    ASSERT_TRUE(::DeleteFileW(systemFile.c_str()));
    {
        Settings settings;
        ASSERT_TRUE(settings.Create("SaveOptionXml"));
        int32_t language = 3;
        EXPECT_FALSE(settings->GetInt(keys::languages_set.name, &language));
        EXPECT_EQ(3, language);
        ASSERT_TRUE(settings->SetInt(keys::languages_set.name, 1));
        ASSERT_TRUE(settings->Save());
    }
    Settings later;
    ASSERT_TRUE(later.Create("SaveOptionXml"));
    int32_t language = 0;
    EXPECT_TRUE(later->GetInt(keys::languages_set.name, &language));
    EXPECT_EQ(1, language);
}

// A failed Save must change nothing on disk. Each round loads the file, changes the value, blocks
// the file in one way and expects the old bytes and no second file. The last part shows that the
// same steps succeed without a block.
TEST(SaveOptionXml, SaveLeavesTheOldFileWholeWhenItCannotReplaceIt) {
    RUN_IN_INSTALL_COPY();
    ComponentSession session;
    TempFolder folder(L"settings");
    const std::wstring file = folder.path() + L"guarded.xml";
    {
        Settings first;
        ASSERT_TRUE(first.Create("SaveOptionXml"));
        first->Load(file.c_str());
        ASSERT_TRUE(first->SetString(L"value", L"old"));
        ASSERT_TRUE(first->Save());
    }
    const std::string old = ReadFileBytes(file);
    ASSERT_FALSE(old.empty());

    // Neither way of opening shares writing or deleting, so Windows lets nobody overwrite or
    // remove the file while the handle is open. OpenForReading still lets others read it, so a
    // Save that merely tests whether the file can be opened would be misled.
    enum Guard { ReadOnly, OpenWithoutSharing, OpenForReading };
    for (Guard guard : {ReadOnly, OpenWithoutSharing, OpenForReading}) {
        SCOPED_TRACE(guard);
        Settings settings;
        ASSERT_TRUE(settings.Create("SaveOptionXml"));
        // Load comes before the block is set up. Otherwise the exclusive handle would already make
        // the reading fail, and Save would not be what is tested.
        ASSERT_TRUE(settings->Load(file.c_str()));
        ASSERT_TRUE(settings->SetString(L"value", L"new"));
        HANDLE held = INVALID_HANDLE_VALUE;
        if (guard == ReadOnly) {
            ASSERT_TRUE(::SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_READONLY));
        } else {
            // Another program holding the file open, without letting it be replaced.
            held = ::CreateFileW(file.c_str(), GENERIC_READ, guard == OpenWithoutSharing ? 0 : FILE_SHARE_READ, nullptr,
                                 OPEN_EXISTING, 0, nullptr);
            ASSERT_NE(INVALID_HANDLE_VALUE, held);
        }
        EXPECT_FALSE(settings->Save());
        // The block is lifted before the comparison, because ReadFileBytes could not open the file
        // while it is held without sharing. Clearing the attribute also lets the next round and
        // the folder's clean-up work.
        if (guard == ReadOnly)
            ::SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_NORMAL);
        else
            ::CloseHandle(held);
        EXPECT_EQ(old, ReadFileBytes(file)) << "the old file stays as it was";
        EXPECT_EQ(L"guarded.xml;", componenttest::FolderEntries(folder.path())) << "nothing is left beside it";
    }
    Settings settings;
    ASSERT_TRUE(settings.Create("SaveOptionXml"));
    ASSERT_TRUE(settings->Load(file.c_str()));
    ASSERT_TRUE(settings->SetString(L"value", L"new"));
    ASSERT_TRUE(settings->Save()) << "once the file is free again";
    EXPECT_EQ(L"guarded.xml;", componenttest::FolderEntries(folder.path()));
    // Loads into the same instance again, so the value checked is the one on disk and not the one
    // set in memory.
    ASSERT_TRUE(settings->Load(file.c_str()));
    EXPECT_EQ(L"new", Text(settings, L"value"));
}

// The process id in the folder name keeps test programs that run at the same time out of each
// other's files, since this folder is not made by MakeTempFolder.
TEST(SaveOptionXml, SavedFileIsStableUtf8XmlThatKeepsWhatItDoesNotKnow) {
    RUN_IN_INSTALL_COPY();
    ComponentSession session;
    // On the Z: drive, so that the Linux parser can read the file too.
    TempFolder folder(testing::TestBinDir(), (L"settings-" + std::to_wstring(::GetCurrentProcessId())).c_str());
    const std::wstring file = folder.path() + L"kept.xml";
    // The root is called Options here and has an attribute, and there are comments inside and
    // outside it. Save has to keep them, along with an element that no key refers to.
    WriteDocument(file,
                  "<!-- written by hand -->\r\n<Options version=\"2\">\r\n  <!-- a note -->\r\n"
                  "  <known>1</known>\r\n  <other attr=\"x\"><child>y</child></other>\r\n</Options>\r\n");
    {
        Settings settings;
        ASSERT_TRUE(settings.Create("SaveOptionXml"));
        ASSERT_TRUE(settings->Load(file.c_str()));
        ASSERT_TRUE(settings->SetInt(L"known", 2));
        ASSERT_TRUE(settings->SetString(L"Title", L"\u4e2d\u6587 & more"));
        ASSERT_TRUE(settings->SelectNode(true, L"Section"));
        ASSERT_TRUE(settings->SetInt(L"Group\\value", 192));
        ASSERT_TRUE(settings->Save());
    }
    const std::string saved = ReadFileBytes(file);
    // rfind with position 0 only tries the very start, so a byte order mark or anything else
    // before the declaration fails.
    EXPECT_EQ(0u, saved.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n", 0)) << saved;
    // Title shows both the UTF-8 bytes and the escaped ampersand. Group lies two levels below the
    // root, inside Section, so two blanks per level make the four blanks before it.
    for (const char* part : {"<!-- written by hand -->", "<Options version=\"2\">", "<!-- a note -->",
                             "<known>2</known>", "<other attr=\"x\"><child>y</child></other>",
                             "<Title>\xe4\xb8\xad\xe6\x96\x87 &amp; more</Title>", "\r\n    <Group>\r\n"})
        EXPECT_NE(std::string::npos, saved.find(part)) << part << " in\n" << saved;
    EXPECT_EQ(std::string::npos, saved.find("\n\n")) << "no empty lines: " << saved;

    // Loading and saving again changes nothing, so files do not grow.
    {
        Settings settings;
        ASSERT_TRUE(settings.Create("SaveOptionXml"));
        ASSERT_TRUE(settings->Load(file.c_str()));
        ASSERT_TRUE(settings->Save());
    }
    EXPECT_EQ(saved, ReadFileBytes(file));

    std::string report;
    // A second, independent parser reads the file. xmllint prints nothing but errors with --noout
    // and exits with 0 when the document is well-formed.
    EXPECT_EQ(0, testing::RunLinuxCommand({"xmllint", "--noout", testing::UnixPath(file)}, 30000, &report)) << report;
}

TEST(SaveOptionXml, WorksInEveryApartmentAndLeavesItAsItFoundIt) {
    RUN_IN_INSTALL_COPY();
    ComponentSession session;  // registers the component; its own thread's COM is not the one checked
    TempFolder folder(L"settings");
    using componenttest::Apartment;
    for (Apartment apartment : {Apartment::None, Apartment::SingleThreaded, Apartment::MultiThreaded}) {
        SCOPED_TRACE(static_cast<int>(apartment));
        const std::wstring file = folder.path() + L"apartment" + std::to_wstring(static_cast<int>(apartment)) + L".xml";
        // Failures travel back as text and are checked on the test's own thread. Both holders are
        // local to this function, so the components are released before RunInApartment examines
        // the thread's COM state; one living longer would distort that check.
        const std::string failures = componenttest::RunInApartment(apartment, [&]() -> std::string {
            Settings settings;
            if (!settings.Create("SaveOptionXml")) return "not created";
            if (!settings->SelfTest()) return "self-check failed";
            settings->Load(file.c_str());
            if (!settings->SetInt(L"value", 5) || !settings->Save()) return "not saved";
            Settings reader;
            if (!reader.Create("SaveOptionXml") || !reader->Load(file.c_str())) return "not read back";
            int32_t value = 0;
            if (!reader->GetInt(L"value", &value) || value != 5) return "wrong value read back";
            return "";
        });
        EXPECT_EQ("", failures);
    }
}
