// The command lines and the pipeline text, character for character.
#include <gtest/gtest.h>

#include <string>

#include "burner/BurnCommandLines.h"
#include "burner/DriveLetterMatch.h"

namespace {

using namespace burner;

// Each UTF-16 unit is cut to one char, so this fits ASCII texts only, which is what these tests
// compare. Narrow strings let a failed check print readable text.
std::string Narrow(const std::u16string& text) { return std::string(text.begin(), text.end()); }

// A drive letter moves behind /cygdrive/ and its colon drops out, while a share path only has its
// backslashes turned into slashes.
TEST(CygwinForm, DriveLetterPathsAndOthers) {
    const struct {
        std::u16string windows, cygwin;
    } cases[] = {
        {u"C:\\Apps\\Burn\\sys", u"/cygdrive/C/Apps/Burn/sys"},
        {u"D:\\Work\\Out", u"/cygdrive/D/Work/Out"},
        {u"e:\\DO3Zurarer", u"/cygdrive/e/DO3Zurarer"},  // the letter's case is kept
        {u"F:", u"/cygdrive/F"},
        {u"\\\\server\\share\\x", u"//server/share/x"},
    };
    for (const auto& c : cases) EXPECT_EQ(Narrow(CygwinForm(c.windows)), Narrow(c.cygwin));
}

// Label, speed and eject are left as the struct sets them; a test that depends on one assigns it
// itself.
BurnPipelineRequest Request() {
    BurnPipelineRequest r;
    r.mkisofsCygwin = u"/cygdrive/C/App/sys/soft/Sonorbay/Discwright/mkisofs.exe";
    r.cdrecordCygwin = u"/cygdrive/C/App/sys/soft/Sonorbay/Discwright/cdrecord.exe";
    r.folderCygwin = u"/cygdrive/E/DO3Zurarer";
    r.address = u"1,0,0";
    return r;
}

TEST(BurnPipeline, PiecesInOrderWithTheirOptionalParts) {
    // The fixed part ends in one blank and the label option brings a blank of its own, so the
    // expected text has two blanks before -volid whenever a label is given. The comparison is
    // exact, so both must stay.
    const std::string mk = "\"/cygdrive/C/App/sys/soft/Sonorbay/Discwright/mkisofs.exe\" -dvd-video ";
    const std::string cd = "|\"/cygdrive/C/App/sys/soft/Sonorbay/Discwright/cdrecord.exe\" gracetime=5";
    const struct {
        const char* what;
        std::u16string label;
        int32_t speed, eject;
        std::string expected;
    } cases[] = {
        {"nothing optional", u"", 0, 0, mk + "/cygdrive/E/DO3Zurarer" + cd + " dev=1,0,0 driveropts=burnfree -dao "},
        {"everything", u"MY DISC", 8, 1,
         mk + " -volid \"MY DISC\" /cygdrive/E/DO3Zurarer" + cd + " -eject speed=8 dev=1,0,0 driveropts=burnfree -dao "},
        {"negative speed is left out", u"", -4, 1, mk + "/cygdrive/E/DO3Zurarer" + cd + " -eject dev=1,0,0 driveropts=burnfree -dao "},
        {"label escapes", u"a\"b\\c$d`e'f", 0, 0,
         mk + " -volid \"a\\\"b\\\\c\\$d\\`e'f\" /cygdrive/E/DO3Zurarer" + cd + " dev=1,0,0 driveropts=burnfree -dao "},
    };
    // Each case starts from a fresh request, so no option carries over from the case before.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        BurnPipelineRequest r = Request();
        r.volumeLabel = c.label;
        r.speed = c.speed;
        r.eject = c.eject;
        EXPECT_EQ(Narrow(BurnPipeline(r)), c.expected);
    }
    // The sector count and the final dash, which makes cdrecord read the image from its standard
    // input, are appended after the pipeline text. A count of 0 is written out, not left off.
    EXPECT_EQ(Narrow(WithImageSize(u"x ", 2299)), "x -tsize=2299s -");
    EXPECT_EQ(Narrow(WithImageSize(u"x ", 0)), "x -tsize=0s -");
}

// Inside double quotes the shell still expands a dollar sign, so it is escaped there, while the
// semicolon needs only the quotes. The address is quoted behind dev=, which keeps " -blank=all"
// part of the value and not a separate option.
TEST(BurnPipeline, OddFolderOrAddressStaysOneQuotedWord) {
    BurnPipelineRequest r = Request();
    r.folderCygwin = u"/cygdrive/E/My Disc;rm -rf $HOME";
    r.address = u"0,0,0 -blank=all";
    const std::string pipeline = Narrow(BurnPipeline(r));
    EXPECT_NE(pipeline.find(" -dvd-video \"/cygdrive/E/My Disc;rm -rf \\$HOME\"|"), std::string::npos) << pipeline;
    EXPECT_NE(pipeline.find(" dev=\"0,0,0 -blank=all\" driveropts"), std::string::npos) << pipeline;
}

TEST(ToolCommandLines, QuotedProgramsAndTheirOptions) {
    const std::u16string cdrecord = u"C:\\App\\sys\\soft\\Sonorbay\\Discwright\\cdrecord.exe";
    const std::string q = "\"C:\\App\\sys\\soft\\Sonorbay\\Discwright\\cdrecord.exe\"";
    EXPECT_EQ(Narrow(BusScanCommandLine(cdrecord)), q + " -scanbus");
    EXPECT_EQ(Narrow(CapabilitiesCommandLine(cdrecord, u"1,0,0")), q + " dev=1,0,0 -prcap");
    EXPECT_EQ(Narrow(MediumCommandLine(cdrecord, u"1,0,0")), q + " dev=1,0,0 -minfo -silent -v");
    EXPECT_EQ(Narrow(EjectCommandLine(cdrecord, u"0,1,0")), q + " dev=0,1,0 -eject");
    EXPECT_EQ(Narrow(ImageSizeCommandLine(u"C:\\T\\mkisofs.exe", u"/cygdrive/E/DO3Zurarer")),
              "\"C:\\T\\mkisofs.exe\" -print-size -quiet -dvd-video /cygdrive/E/DO3Zurarer");
    EXPECT_EQ(Narrow(ShellCommandLine(u"C:\\T\\sh.exe", u"C:\\App\\sys\\soft\\Sonorbay\\cmd.cdr")),
              "\"C:\\T\\sh.exe\" \"C:\\App\\sys\\soft\\Sonorbay\\cmd.cdr\"");
    // A caller's address with a blank cannot add options of its own.
    EXPECT_EQ(Narrow(EjectCommandLine(cdrecord, u"1 -blank")), q + " \"dev=1 -blank\" -eject");
}

// In a Windows command line a backslash is special only before a quote. The last one in "C:\a b\"
// is therefore doubled, or it would escape the closing quote, while the one after "C:" stays
// single. An empty word becomes a pair of quotes, since it would otherwise vanish from the
// argument list.
TEST(CommandLineWord, QuotesOnlyWhatNeedsIt) {
    const struct {
        std::u16string in;
        std::string out;
    } cases[] = {
        {u"plain/path-1.0", "plain/path-1.0"},
        {u"two words", "\"two words\""},
        {u"say \"hi\"", "\"say \\\"hi\\\"\""},
        {u"trailing\\", "\"trailing\\\\\""},
        {u"C:\\a b\\", "\"C:\\a b\\\\\""},
        {u"", "\"\""},
    };
    for (const auto& c : cases) EXPECT_EQ(Narrow(CommandLineWord(c.in)), c.out);
}

// Two drives share 1,0,0 and the first in the list wins, so the device gets F and not G. The
// address 1,10,0 must match as a whole and not be taken for 1,0,0. No drive has 2,0,0, so the
// letter Q already in that record has to be cleared to 0.
TEST(DriveLetters, FirstDriveWithTheSameAddressText) {
    std::vector<DeviceInfo> devices(4);
    CopyToField(devices[0].address, u"1,0,0");
    CopyToField(devices[1].address, u"0,1,0");
    CopyToField(devices[2].address, u"1,10,0");
    CopyToField(devices[3].address, u"2,0,0");
    devices[3].driveLetter = u'Q';  // stale: replaced or cleared
    const std::vector<ScsiDrive> drives = {{0, 1, 0, u'E'}, {1, 0, 0, u'F'}, {1, 0, 0, u'G'}, {1, 10, 0, u'H'}};
    AssignDriveLetters(devices, drives);
    EXPECT_EQ(devices[0].driveLetter, u'F');
    EXPECT_EQ(devices[1].driveLetter, u'E');
    EXPECT_EQ(devices[2].driveLetter, u'H');
    EXPECT_EQ(devices[3].driveLetter, 0);
}

}  // namespace
