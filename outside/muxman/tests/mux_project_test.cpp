// Reading a project and checking that everything it links to is defined.
#include <gtest/gtest.h>

#include "outside/muxman/MuxProject.h"
#include "outside/muxman/tests/project_fixture.h"

namespace {

// Runs the three stages in order and stops at the first that fails. A parse error is copied into
// the same Problem, so the tests see one kind of result whichever stage refused the text.
bool ReadAndCheck(const std::string& text, muxman::Project* project, muxman::Problem* problem) {
    const mxpdoc::ParseResult parsed = mxpdoc::Parse(text);
    if (!parsed.ok) {
        *problem = {parsed.errorLine, parsed.error};
        return false;
    }
    return muxman::ReadProject(parsed.root, project, problem) && muxman::CheckProject(*project, problem);
}

TEST(MuxProject, ReadsTheWholeProject) {
    muxman::Project p;
    muxman::Problem problem;
    ASSERT_TRUE(ReadAndCheck(fixture::Project34(), &p, &problem)) << problem.line << ": " << problem.message;
    EXPECT_EQ("D:\\DO3Zurarer\\VIDEO_TS", p.destination);
    EXPECT_EQ((std::array<int, 3>{222, 125, 0}), p.palette[14]);
    // Tracks come first, at 0 to 33, then the main page at 34 and the track pages at 35 and 36;
    // the indexes below rely on this order.
    ASSERT_EQ(34u + 3u, p.segments.size()) << "34 tracks, the main page and two track pages";
    // Audio files are numbered from 0 and scenes from 1, so track 34 at index 33 has 33.mp2 and
    // scn34.
    EXPECT_EQ("D:\\DO3Zurarer\\temp\\33.mp2", p.segments[33].audioFile);
    EXPECT_EQ("Segment_Main34_scn34", p.segments[33].scenes[0].name);
    const muxman::Segment& page1 = p.segments[35];
    EXPECT_EQ("D:\\DO3Zurarer\\muxmanfile\\1.bmp", page1.videoFile);
    EXPECT_EQ("c:\\SubPic.bmp", page1.subPictureFile);
    ASSERT_EQ(35u, page1.buttons.size());
    // Index 11 is Button12. Its right neighbour is one column of eleven further on, 12 + 11 = 23.
    EXPECT_EQ("Button23", page1.buttons[11].right);
    EXPECT_EQ(246, page1.buttons[11].area.left);
    EXPECT_EQ("ButtonNextPage", page1.buttons[34].name);

    ASSERT_EQ(1u, p.managerMenus.size());
    EXPECT_EQ("VMG_title_menu", p.managerMenus[0].name);
    ASSERT_EQ(1u, p.titleSets.size());
    const muxman::TitleSet& set = p.titleSets[0];
    EXPECT_EQ(1, set.number);
    ASSERT_EQ(2u, set.menus.size());
    ASSERT_EQ(3u, set.menus[1].programs.size());
    // The program at index 1 is the first track page, and its cell holds one command for each of
    // the page's 35 buttons.
    EXPECT_EQ(35u, set.menus[1].programs[1].cells[0].commands.size());
    EXPECT_EQ(34u, set.titlePgcs.size());
    // The last track's PGC links back to the first, so the title plays round.
    EXPECT_EQ("LinkPGCN VTS01_TTL01_PGC1", set.titlePgcs[33].postCommands[0].text);
    EXPECT_EQ(34u, set.partsOfTitle.size());
}

TEST(MuxProject, EveryBrokenLinkOrValueIsNamed) {
    // Each case names a line of the good project, what takes its place (nothing, when the text is
    // empty) and a part of the expected message. Numbers are picked to lie just outside what
    // exists: the project ends at track 34, so scene 99 is undefined. Areas include their last
    // pixel, so a 720 x 480 picture ends at 719,479 and a right edge of 720 is already too far.
    struct Case {
        const char* line;
        const char* with;
        const char* problem;
    } cases[] = {
        {"Linked Scene=Segment_Main5_scn5", "Linked Scene=Segment_Main99_scn99", "no scene of a title"},
        {"Linked Scene=SegmentM_1_scn", "Linked Scene=Segment_Main1_scn1", "no menu scene"},
        {"Up Button=Button2", "Up Button=Button77", "moves up to \"Button77\""},
        {"Right Button=ButtonNextPage", "Right Button=ButtonNowhere", "moves right"},
        {"LinkPGN VTSM01R_PGC1_pg2", "LinkPGN VTSM01R_PGC1_pg9", "program its PGC does not have"},
        {"JumpVTS_PTT VTS01_TTL01_pg34", "JumpVTS_PTT VTS01_TTL01_pg99", "part of title that is not listed"},
        {"LinkPGCN VTS01_TTL01_PGC2", "LinkPGCN VTS01_TTL01_PGC99", "not defined here"},
        {"LinkPGCN vts_ttn_1_PTT", "LinkPGCN VTS01_TTL01_PGC1", "not defined here"},  // a title PGC from a menu
        {" \t\tJumpSS VMG_title_menu", "JumpSS VMG_nothing", "no menu of the video manager"},
        {" \t\t\tJumpSS vts_1, vts_ttn_1 : RootMenu", "JumpSS vts_2, vts_ttn_1 : RootMenu", "does not exist"},
        {" \t\t\tJumpSS vts_1, vts_ttn_1 : RootMenu", "JumpSS vts_1 vts_ttn_1", "malformed"},
        {"Menu ID=Root Menu", "Menu ID=Other Menu", "needs a root menu"},
        {"LinkPGN VTSM01R_PGC1_pg0", "FlyTo VTSM01R_PGC1_pg0", "unknown command"},
        {"JumpVTS_PTT VTS01_TTL01_pg1", "", "commands for 35 buttons"},
        {"Name=VTS01_TTL01_pg7", "Name=VTS01_TTL01_pgX", "names no program"},
        {"Menu ID=Title Entry", "", "0 entry PGCs"},
        {"Destination Folder=D:\\DO3Zurarer\\VIDEO_TS", "", "has no \"Destination Folder\""},
        {"Color 7=0, 125, 125", "Color 7=0, 300, 125", "three values from 0 to 255"},
        {"Color 15=125, 0, 125", "", "no \"Color 15\""},
        {"Standard=NTSC", "Standard=SECAM", "unknown standard"},
        {"Standard=NTSC", "Standard=PAL", "is NTSC in a PAL project"},
        {"Time Code=NTSC", "Time Code=PAL", "time code"},
        {"Display Area=0,0,719,479", "Display Area=0,0,720,479", "display area"},
        {"Scene Time=00:12:34:00", "Scene Time=soon", "scene time"},
        {"Area 1=15,40,245,70", "Area 1=15,40,245,700", "outside the picture"},
        {"Area 1=15,40,245,70", "Area 1=15,40,245", "malformed area"},
        {"Color Index=1", "Color Index=2", "colour \"2\""},
        {"Name=Button3", "Name=Button2", "defined twice"},
        {"Name=Segment_Main2_scn2", "Name=Segment_Main1_scn1", "defined twice"},
        {"Name=Segment_Main2", "Name=Segment_Main1", "defined twice"},
        {"Section=Content", "Section=Contents", "unknown section"},
        {"Item=Title", "Item=Titles", "no block \"Title\""},
    };
    const std::string good = fixture::Project34();
    for (const auto& c : cases) {
        const std::string spoilt = fixture::ReplaceLine(good, c.line, c.with);
        // An empty result means that the line was not found. Without this check a case whose line
        // had left the fixture would still be refused, as empty text, and only the message would
        // hint at why.
        ASSERT_FALSE(spoilt.empty()) << "the project has no line " << c.line;
        // Project and Problem are new for each case, so no message or half-read content carries
        // over from the one before.
        muxman::Project p;
        muxman::Problem problem;
        EXPECT_FALSE(ReadAndCheck(spoilt, &p, &problem)) << c.line << " -> " << c.with;
        // Only a part of the message is compared, so its wording may grow around that part, but
        // being refused for another reason fails the case.
        EXPECT_NE(std::string::npos, problem.message.find(c.problem))
            << c.line << " -> " << c.with << " gave: " << problem.message;
    }
}

TEST(MuxProject, AMenuHoldsAtMostThirtySixButtons) {
    std::string text = fixture::Project34();
    // Thirty-seven buttons on the main page: one more than a menu can hold.
    std::string extra;
    // The main page already has two buttons, and 3 to 37 adds 35, which makes 37. The new ones
    // have distinct names, areas inside the picture and links to a button that exists, so their
    // number is what is wrong with them.
    for (int i = 3; i <= 37; ++i)
        extra += "Item=Button\n{\nName=Button" + std::to_string(i) +
                 "\nColor Index=1\nAuto Action Mode=No\nArea 1=0,0,10,10\nUp Button=Button1\nDown Button=Button1\n"
                 "Left Button=Button1\nRight Button=Button1\n}\n";
    const std::string anchor = "Name=SegmentM_0_scn";
    // The inner search finds the scene of the main page, and the outer one goes backwards from
    // there to the nearest scene list. Searching forwards from the start would hit the list of the
    // first track's segment.
    const size_t sceneList = text.rfind("Item=Scene List", text.find(anchor));
    // The main page's highlight block closes twice right before its scene list.
    text.insert(sceneList - 4, extra);
    muxman::Project p;
    muxman::Problem problem;
    EXPECT_FALSE(ReadAndCheck(text, &p, &problem));
    // The limit itself has to be named, since a refusal for any other reason would not show that
    // buttons are counted.
    EXPECT_NE(std::string::npos, problem.message.find("at most 36")) << problem.message;
}

}  // namespace
