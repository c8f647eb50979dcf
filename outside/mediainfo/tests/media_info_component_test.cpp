// The "MediaInfo" component through its interface, as the file list uses it:
// loaded from PlugDll\, created by name, GetInfo on a zeroed record. Files
// are made by the Linux tools (sox, lame, twolame, ffmpeg) run from the test.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "framework/Plug/PlugAutoPtr"
#include "interfaces/I_MediaInfo.h"
#include "testing/file_util.h"
#include "testing/linux_tool.h"
#include "win/Handle.h"

namespace {

// Owns a temporary folder for one test and names it in two ways, as a Windows path for the
// component and as a Unix path for the Linux tools. The destructor deletes the folder with
// everything in it.
class SharedFolder {
public:
    SharedFolder() : folder_(testing::MakeTempFolder(L"mediainfo")), unix_(testing::UnixPath(folder_)) {
        // unix() only joins strings, so the slash must already be there. An empty conversion stays
        // empty, since a lone slash would name the root folder.
        if (!unix_.empty() && unix_.back() != '/') unix_ += '/';
    }
    ~SharedFolder() { testing::DeleteFolderTree(folder_); }
    std::wstring windows(const std::wstring& file = L"") const { return folder_ + file; }
    std::string unix(const std::string& file = "") const { return unix_ + file; }

private:
    // Declared before unix_, because members are initialised in this order and unix_ is converted
    // from folder_.
    std::wstring folder_;
    std::string unix_;
};

// The words of a command are separated by single blanks (none holds one).
int Tool(const std::string& commandLine) {
    std::vector<std::string> argv;
    std::istringstream words(commandLine);
    for (std::string word; words >> word;) argv.push_back(word);
    std::string output;
    const int rc = testing::RunLinuxCommand(argv, 60000, &output);
    // A failed tool marks the test as failed but does not stop it; the message carries the command
    // and its output.
    EXPECT_EQ(0, rc) << commandLine << "\n" << output;
    return rc;
}

class MediaInfoComponent : public ::testing::Test {
protected:
    void SetUp() override {
        // Has to come before Create: the name is registered by a static object inside the library,
        // which is constructed when the library loads. A failed assertion here keeps the test body
        // from running.
        library_ = win::Library((testing::AppDir() + L"PlugDll\\MediaInfo.dll").c_str());
        ASSERT_TRUE(library_) << "PlugDll\\MediaInfo.dll does not load";
        ASSERT_TRUE(info_.Create("MediaInfo"));
    }
    // GetInfo on a zeroed record, as the list does.
    int32_t Probe(const std::wstring& path, MediaInfoRecord* record) {
        std::memset(record, 0, sizeof *record);
        return info_->GetInfo(path.c_str(), record, 1);
    }

    win::Library library_;  // declared first: freed after the component
    PlugPtr<I_MediaInfo> info_;
};

TEST_F(MediaInfoComponent, WholeSecondsOfEveryKind) {
    SharedFolder dir;
    struct { const char* name; const char* make; } kinds[] = {
        {"a.wav", ""},
        {"a.mp3", "lame --quiet -b 128 {wav} {out}"},
        {"a.mp2", "twolame --quiet -b 192 {wav} {out}"},
        {"a.wma", "ffmpeg -nostdin -loglevel error -i {wav} -c:a wmav2 {out}"},
    };
    // Each length makes a new a.wav, from which the other three kinds are then encoded.
    for (const char* seconds : {"1", "2", "5.5"}) {
        const std::string wav = dir.unix("a.wav");
        Tool(std::string("sox -R -n -r 44100 -c 2 -b 16 ") + wav + " synth " + seconds + " sine 300-3000 gain -6");
        for (const auto& k : kinds) {
            SCOPED_TRACE(std::string(k.name) + " of " + seconds + " s");
            // a.wav has no command, as it is the source itself and is probed just as sox wrote it.
            if (*k.make) {
                std::string cmd = k.make;
                // The two marks are replaced one after the other, and the second is looked up only
                // after the first path has gone in, since that shifts its position.
                cmd.replace(cmd.find("{wav}"), 5, wav);
                cmd.replace(cmd.find("{out}"), 5, dir.unix(k.name));
                ::DeleteFileW(dir.windows(testing::Widen(k.name)).c_str());
                // With the previous length's file deleted, an encoder that fails leaves nothing
                // behind, and the assertion on GetInfo below stops the test.
                Tool(cmd);
            }
            MediaInfoRecord record;
            ASSERT_EQ(0, Probe(dir.windows(testing::Widen(k.name)), &record));
            // The cast cuts the fraction just as the record does: 5.5 must report 5, not 6.
            EXPECT_EQ(static_cast<int64_t>(std::atof(seconds)), record.durationSeconds);
        }
    }
}

TEST_F(MediaInfoComponent, TitleAndArtistUnderAUnicodeName) {
    SharedFolder dir;
    Tool("sox -R -n -r 48000 -c 1 -b 16 " + dir.unix("in.wav") + " synth 3 sine 440");
    Tool("lame --quiet --tt Sonate --ta Komponist " + dir.unix("in.wav") + " " + dir.unix("t.mp3"));
    // The file is made under a plain name and renamed afterwards, so the accented and Chinese
    // characters meet only the Windows calls and GetInfo, never a tool's command line.
    const std::wstring unicode = dir.windows(L"\u00c9t\u00e9 \u97f3\u697d.mp3");
    ASSERT_TRUE(::MoveFileW(dir.windows(L"t.mp3").c_str(), unicode.c_str()));
    MediaInfoRecord record;
    ASSERT_EQ(0, Probe(unicode, &record));
    EXPECT_EQ(3, record.durationSeconds);
    // The record's own part: title at byte 48, artist at 560 (UTF-16).
    const auto* bytes = reinterpret_cast<const uint8_t*>(&record);
    // wchar_t has 16 bits on Windows, so the UTF-16 units can be read as a wide string, which ends
    // at the NUL inside the field.
    EXPECT_EQ(std::wstring(L"Sonate"), std::wstring(reinterpret_cast<const wchar_t*>(bytes + 48)));
    EXPECT_EQ(std::wstring(L"Komponist"), std::wstring(reinterpret_cast<const wchar_t*>(bytes + 560)));
    int32_t rate = 0, channels = 0;
    std::memcpy(&rate, bytes + 24, 4);
    std::memcpy(&channels, bytes + 28, 4);
    EXPECT_EQ(48000, rate);
    EXPECT_EQ(1, channels);
}

TEST_F(MediaInfoComponent, RefusesWhatItCannotRead) {
    SharedFolder dir;
    ASSERT_TRUE(testing::WriteFileBytes(dir.windows(L"notes.mp3"), "not audio, whatever the name says"));
    Tool("sox -R -n -r 44100 -c 2 -b 16 " + dir.unix("w.wav") + " synth 2 sine 440");
    const std::string wav = testing::ReadFileBytes(dir.windows(L"w.wav"));
    // 30 bytes end inside the format chunk: 12 of RIFF header, 8 of chunk header, and 10 of a body
    // that needs at least 16.
    ASSERT_TRUE(testing::WriteFileBytes(dir.windows(L"cut.wav"), wav.substr(0, 30)));
    MediaInfoRecord record;
    // Only a nonzero result is asked for, not a particular code.
    EXPECT_NE(0, Probe(dir.windows(L"notes.mp3"), &record));
    EXPECT_NE(0, Probe(dir.windows(L"cut.wav"), &record));
    EXPECT_NE(0, Probe(dir.windows(L"missing.mp3"), &record));
    EXPECT_NE(0, info_->GetInfo(nullptr, &record, 1));
    // w.wav is a whole, readable file, so only the null record can be the cause of the refusal.
    EXPECT_NE(0, info_->GetInfo(dir.windows(L"w.wav").c_str(), nullptr, 1));
    EXPECT_TRUE(info_->SelfTest());
}

}  // namespace
