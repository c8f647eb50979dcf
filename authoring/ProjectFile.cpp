/*
 * Produces the text of a DVD project: settings, then the content segments, then the navigation
 * between them. ProjectText runs one ProjectWriter, whose methods append nested blocks to a single
 * string, with Open and Close supplying the braces. Blocks refer to one another by name only:
 * cells link to scenes, commands to programs and buttons to their neighbours, so a name has to be
 * spelled the same wherever it is built. The track and page counts, fixed at construction, drive
 * the loops and keep the parts in step.
 */
#include "authoring/ProjectFile.h"

#include <cstdio>

namespace mxp {

namespace {

constexpr size_t kPagePathUnits = 260;  // the page picture's path buffer, NUL included

std::string Num(int64_t value) { return std::to_string(value); }

// Each method writes one block of the file under the name the file's
// structure gives it; counts follow the page rules of the menu pages.
class ProjectWriter {
public:
    // The inputs are held by reference and must outlive the writer. The number of durations is the
    // number of tracks.
    explicit ProjectWriter(const ProjectInputs& in)
        : in_(in),
          tracks_(static_cast<uint32_t>(in.durations.size())),
          pages_(menu::TrackPageCount(tracks_, in.grid)) {}

    std::string Write() {
        WriteSettings();
        WriteContent();
        WriteNavigation();
        // Moves the text out, so a writer is good for one call.
        return std::move(out_);
    }

private:
    void Line(const std::string& text) {
        out_ += text;
        out_ += "\r\n";
    }
    // Each Open needs a matching Close. The nesting exists only as braces in the text, and nothing
    // checks it.
    void Open(const std::string& header) {
        Line(header);
        Line("{");
    }
    void Close() { Line("}"); }

    const char* Standard() const { return in_.isPAL ? "PAL" : "NTSC"; }

    void WriteSettings() {
        Open("Section=Settings");
        Line("Destination Folder=" + in_.destination);
        Open("Item=Palette");
        Line("Name=DefaultPalette");
        // A colour's place in the array is its number in the file, so the order must be kept.
        static const char* const kColours[16] = {
            "0, 0, 255",     "255, 0, 0",   "0, 0, 0",     "255, 255, 255", "0, 255, 0",   "255, 0, 255",
            "255, 255, 0",   "0, 125, 125", "125, 125, 125", "225, 225, 225", "125, 0, 0", "0, 125, 0",
            "0, 0, 125",     "222, 0, 255", "222, 125, 0", "125, 0, 125"};
        for (int i = 0; i < 16; ++i) Line("Color " + Num(i) + "=" + kColours[i]);
        Close();
        Close();
    }

    void WriteContent() {
        Open("Section=Content");
        for (uint32_t t = 1; t <= tracks_; ++t) WriteTrackSegment(t);
        // Menu segments count from 0 because 0 is the main page, hence the <=. With 33 entries to
        // a page, 70 tracks give track segments 1 to 70 and menu segments 0 to 3.
        for (uint32_t m = 0; m <= pages_; ++m) WriteMenuSegment(m);
        Close();
    }

    void WriteVideoStream(const std::string& file) {
        Open("Item=Video Stream");
        Line(std::string("Standard=") + Standard());
        Open("Item=Video Play");
        Line("File=" + file);
        Line("Duration=Default");
        Close();
        Close();
    }

    // A track is the shared still picture with its own sound. WriteTitleProgram links to the scene
    // by the name built here, so the two patterns must match.
    void WriteTrackSegment(uint32_t t) {
        Open("Item=Segment");
        Line("Name=Segment_Main" + Num(t));
        WriteVideoStream(in_.mainStill);
        Open("Item=Audio Stream");
        Line("Stream Number=1");
        Open("Item=Audio Play");
        // Audio files count from 0 and tracks from 1: track 1 plays 0.mp2.
        Line("file=" + in_.sourceFolder + "\\" + Num(t - 1) + ".mp2");
        Close();
        Close();
        Open("Item=Scene List");
        Open("Item=Scene");
        Line("Name=Segment_Main" + Num(t) + "_scn" + Num(t));
        Line("Scene Time=" + SceneTime(in_.durations[t - 1]));
        Close();
        Close();
        Close();
    }

    // The scene name ends up in the Linked Scene line of OpenMenuProgram and has to agree with it.
    void WriteMenuSegment(uint32_t m) {
        Open("Item=Segment");
        Line("Name=Segment_Menu_" + Num(m));
        // Must name the files that MenuPages.cpp writes: 0.bmp for the main page, 1.bmp onwards
        // for the track pages.
        std::string page = in_.workFolder + "\\" + Num(m) + ".bmp";
        if (page.size() >= kPagePathUnits) page.resize(kPagePathUnits - 1);
        WriteVideoStream(page);
        Open("Item=Sub-Picture Stream");
        Line("Stream Number=1");
        Line("Display Mode=Wide/Letter");
        Open("Item=Sub-Picture Play");
        Line("File=" + in_.subPicture);
        Line(std::string("Time Code=") + Standard());
        Line("Display Area=0,0,719,479");
        Close();
        Close();
        WriteHighlight(m);
        Open("Item=Scene List");
        Open("Item=Scene");
        Line("Name=SegmentM_" + Num(m) + "_scn");
        Close();
        Close();
        Close();
    }

    void Area(int32_t left, int32_t top, int32_t right, int32_t bottom) {
        Line("Area 1=" + Num(left) + "," + Num(top) + "," + Num(right) + "," + Num(bottom));
    }
    void ButtonHead(const std::string& name) {
        Open("Item=Button");
        Line("Name=" + name);
        Line("Color Index=1");
        Line("Auto Action Mode=No");
    }
    static std::string Button(uint32_t n) { return "Button" + Num(n); }
    void Nav(const char* direction, const std::string& target) {
        Line(std::string(direction) + " Button=" + target);
    }
    // The same sum as the top edge in menu::EntryCell. The two must stay equal for a button to lie
    // over its drawn text.
    int32_t RowTop(uint32_t row) const { return in_.grid.topMargin + in_.grid.rowHeight * static_cast<int32_t>(row - 1); }

    // The commands in WriteMainProgram and WritePageProgram name no button and follow the order
    // used here: entries first, then previous, main and next page. A button added, dropped or
    // moved here needs the same change there.
    void WriteHighlight(uint32_t m) {
        Open("Item=Highlight Stream");
        Open("Item=Highlight Play");
        Line("Duration=00:00:01:00");
        Open("Item=Button Color 1");
        Line("Selection Color=8 8 4 0");
        Line("Selection Contr=15 15 5 0");
        Line("Action Color=1 1 1 0");
        Line("Action Contr=15 15 5 0");
        Close();
        if (m == 0) {
            for (uint32_t e = 1; e <= pages_; ++e) WriteMainButton(e);
        } else {
            const uint32_t count = menu::TracksOnPage(m, tracks_, in_.grid);
            for (uint32_t k = 1; k <= count; ++k) WriteTrackButton(k, count);
            WriteBarButtons(m);
        }
        Close();
        Close();
    }

    // Main page button e stands for track page e; its cell follows the page grid.
    void WriteMainButton(uint32_t e) {
        const uint32_t rows = static_cast<uint32_t>(in_.grid.rows);
        const int32_t column = menu::EntryColumn(e, in_.grid);
        const uint32_t row = static_cast<uint32_t>(menu::EntryRow(e, in_.grid));
        const int32_t left = menu::kLeftMargin + menu::kColumnWidth * column;
        ButtonHead(Button(e));
        Area(left, RowTop(row), left + menu::kColumnWidth, RowTop(row) + in_.grid.rowHeight);
        // Up and Down run in a ring through the page buttons: with 3 pages, Up from 1 goes to 3
        // and Down from 3 goes to 1.
        const std::string up = Button(e == 1 ? pages_ : e - 1);
        const std::string down = Button(e == pages_ ? 1 : e + 1);
        // One column to the right is `rows` buttons further on, or the last button if there are
        // not that many. With 11 rows and 15 pages, button 3 leads to 14, while button 8 would
        // reach 19 and leads to 15.
        const std::string right = Button(e + rows > pages_ ? pages_ : e + rows);
        Nav("Up", up);
        Nav("Down", down);
        // Column 0 has nothing to its left, so Left stays on the button; the final branch does the
        // same for Right. From column 1 on, e is greater than rows, so e - rows is at least 1.
        if (column == 0) {
            Nav("Right", right);
            Nav("Left", Button(e));
        } else if (column == 1) {
            Nav("Right", right);
            Nav("Left", Button(e - rows));
        } else {
            Nav("Left", Button(e - rows));
            Nav("Right", Button(e));
        }
        Close();
    }

    // Track button k of a page of `count` tracks. The cells of columns 2 and 3
    // start one pixel further right than on the main page.
    void WriteTrackButton(uint32_t k, uint32_t count) {
        const uint32_t rows = static_cast<uint32_t>(in_.grid.rows);
        const int32_t column = menu::EntryColumn(k, in_.grid);
        const uint32_t row = static_cast<uint32_t>(menu::EntryRow(k, in_.grid));
        // Column 0 ends at 245 and column 1 starts at 246, so neighbouring areas share no edge.
        // The right edge is not shifted, which leaves these cells 229 pixels wide.
        const int32_t left = menu::kLeftMargin + menu::kColumnWidth * column + (column > 0 ? 1 : 0);
        const int32_t right = menu::kLeftMargin + menu::kColumnWidth * (column + 1);
        ButtonHead(Button(k));
        Area(left, RowTop(row), right, RowTop(row) + in_.grid.rowHeight);
        const std::string up = Button(k == 1 ? count : k - 1);
        // Down from the last track enters the page bar. ButtonMainPage is the target because it is
        // the one bar button WriteBarButtons writes unconditionally, so it exists on each track
        // page.
        const std::string down = k == count ? "ButtonMainPage" : Button(k + 1);
        // Held at the last button: on a page of 4 tracks with 11 rows, Right from any button in
        // column 0 leads to button 4.
        const std::string across = Button(k + rows > count ? count : k + rows);
        if (column == 0) {
            Nav("Up", up);
            Nav("Right", across);
            Nav("Down", down);
            Nav("Left", Button(k));
        } else if (column == 1) {
            Nav("Up", up);
            Nav("Left", Button(k - rows));
            Nav("Down", down);
            Nav("Right", across);
        } else {
            Nav("Up", up);
            Nav("Down", down);
            Nav("Right", Button(k));
            Nav("Left", Button(k - rows));
        }
        Close();
    }

    // On a middle page Left and Right run in a ring through the three bar buttons. On the first
    // and last page the targets are switched so that none names a button the page lacks; on a lone
    // page ButtonMainPage points to itself both ways. Button1 is there as a target since each page
    // up to pages_ holds at least one track.
    void WriteBarButtons(uint32_t p) {
        const int32_t top = in_.grid.BarTop();
        const int32_t bottom = in_.grid.BarBottom();
        const bool first = p == 1;
        const bool last = p == pages_;
        if (!first) {
            ButtonHead("ButtonPrePage");
            // The x ranges of the three buttons, 0 to 240, 240 to 480 and 480 to 720, repeat
            // kBarLabelWidth as plain numbers. If that width changes, they have to follow.
            Area(0, top, 240, bottom);
            Nav("Left", last ? "ButtonMainPage" : "ButtonNextPage");
            Nav("Right", "ButtonMainPage");
            Nav("Up", "Button1");
            Nav("Down", "Button1");
            Close();
        }
        ButtonHead("ButtonMainPage");
        Area(240, top, 480, bottom);
        Nav("Up", "Button1");
        Nav("Down", "Button1");
        Nav("Right", last ? "ButtonMainPage" : "ButtonNextPage");
        Nav("Left", first ? "ButtonMainPage" : "ButtonPrePage");
        Close();
        if (!last) {
            ButtonHead("ButtonNextPage");
            Area(480, top, 720, bottom);
            Nav("Up", "Button1");
            Nav("Down", "Button1");
            Nav("Left", "ButtonMainPage");
            Nav("Right", first ? "ButtonMainPage" : "ButtonPrePage");
            Close();
        }
    }

    void WriteNavigation() {
        Open("Section=Navigation");
        WriteFirstPgcAndVmg();
        WriteVtsMenusAndTitle();
        Close();
    }

    // Playback is handed on by name: the first PGC jumps to VMG_title_menu, that one to the root
    // menu of the title set, and WriteRootMenu links on to vts_ttn_1_PTT, which holds the menu
    // pages. Renaming one of them means changing the command that leads to it.
    void WriteFirstPgcAndVmg() {
        Open("Item=First PGC");
        Line("\tName=FP");
        Line(" \tMenu ID=No Menu");
        Line(" \tItem=Pre Commands");
        Line(" \t{");
        Line(" \t\tJumpSS VMG_title_menu");
        Line(" \t}");
        Close();
        Open("Item=VMG");
        // The inner blocks are literal lines with their own indentation and braces, so they must
        // be balanced by hand; the Close at the end belongs to Item=VMG alone.
        Line("Item=Language");
        Line(" {");
        Line("\tName=Unspecified_0");
        Line(" \tLanguage=unspecified");
        Line(" \tItem=PGC");
        Line(" \t{");
        Line(" \t\tName=VMG_title_menu");
        Line(" \t\tMenu ID=Title Menu");
        Line(" \t\tItem=Pre Commands");
        Line(" \t\t{");
        Line(" \t\t\tJumpSS vts_1, vts_ttn_1 : RootMenu");
        Line(" \t\t}");
        Line(" \t}");
        Line(" }");
        Close();
    }

    void WriteVtsMenusAndTitle() {
        Open("Item=VTS01");
        WriteVtsMenus();
        WriteTitle();
        Close();
    }

    void WriteVtsMenus() {
        Open("Item=Language");
        Line("Name=Unspecified_1");
        Line("Language=unspecified");
        WriteRootMenu();
        WriteMenuPgc();
        Close();
    }

    void WriteRootMenu() {
        Open("Item=PGC");
        Line("Name=vtsm_rootmenu");
        Line("Menu ID=Root Menu");
        Open("Item=Pre Commands");
        Line("LinkPGCN vts_ttn_1_PTT");
        Close();
        Close();
    }

    // The main page's program comes first, and a program chain starts at its first program, so the
    // link from the root menu shows the main page.
    void WriteMenuPgc() {
        Open("Item=PGC");
        Line("Name=vts_ttn_1_PTT");
        Line("Menu ID=PTT Menu");
        Open("Item=Program List");
        WriteMainProgram();
        for (uint32_t p = 1; p <= pages_; ++p) WritePageProgram(p, menu::TracksOnPage(p, tracks_, in_.grid), pages_);
        Close();
        Close();
    }

    // Used both for a program's name and for the LinkPGN commands that lead to it, which keeps
    // them identical.
    static std::string MenuProgram(uint32_t page) { return "VTSM01R_PGC1_pg" + Num(page); }

    // Leaves Program, Cell and Menu open for the caller to add one command per button.
    // CloseMenuProgram must follow: it closes Menu first, so that the still time lands in the Cell
    // block.
    void OpenMenuProgram(uint32_t page) {
        Open("Item=Program");
        Line("Name=" + MenuProgram(page));
        Open("Item=Cell");
        Line("Name=" + MenuProgram(page) + "_cell1");
        Line("Linked Scene=SegmentM_" + Num(page) + "_scn");
        Open("Item=Menu");
    }
    void CloseMenuProgram() {
        Close();
        Line("Cell Still Time=12000");
        Close();
        Close();
    }

    void WriteMainProgram() {
        OpenMenuProgram(0);
        // Line i belongs to main page button i and leads to track page i.
        for (uint32_t i = 1; i <= pages_; ++i) Line("LinkPGN " + MenuProgram(i));
        CloseMenuProgram();
    }

    void WritePageProgram(uint32_t p, uint32_t count, uint32_t pages) {
        OpenMenuProgram(p);
        // Buttons count from 1 on each page, while the programs they jump to count through the
        // whole list. On page 3 with 33 entries to a page, firstTrack is 66 and button 1 jumps to
        // pg67.
        const uint32_t firstTrack = in_.grid.EntriesPerPage() * (p - 1);
        for (uint32_t k = 1; k <= count; ++k) Line("JumpVTS_PTT VTS01_TTL01_pg" + Num(firstTrack + k));
        if (p > 1) Line("LinkPGN " + MenuProgram(p - 1));
        Line("LinkPGN " + MenuProgram(0));
        if (p < pages) Line("LinkPGN " + MenuProgram(p + 1));
        CloseMenuProgram();
    }

    void WriteTitle() {
        Open("Item=Title");
        Line("Name=VTS01_TTL01");
        for (uint32_t t = 1; t <= tracks_; ++t) WriteTitlePgc(t, tracks_);
        WritePartOfTitleList();
        Close();
    }

    // Each track has a PGC of its own, and its post command links to the next, from the last back
    // to the first, so play goes round without end. A single track links to itself.
    void WriteTitlePgc(uint32_t t, uint32_t tracks) {
        Open("Item=PGC");
        Line("Name=VTS01_TTL01_PGC" + Num(t));
        // One PGC alone is marked as the entry of the title, so playing the title starts with
        // track 1.
        if (t == 1) Line("Menu ID=Title Entry");
        Open("Item=Post Commands");
        Line("LinkPGCN VTS01_TTL01_PGC" + Num(t == tracks ? 1 : t + 1));
        Close();
        Open("Item=Program List");
        WriteTitleProgram(t);
        Close();
        Close();
    }

    void WriteTitleProgram(uint32_t t) {
        Open("Item=Program");
        // This name is the target of the JumpVTS_PTT commands on the menu pages and is listed
        // again in WritePartOfTitleList.
        Line("Name=VTS01_TTL01_pg" + Num(t));
        Open("Item=Cell");
        Line("Name=VTS01_TTL01_cell" + Num(t));
        Line("Linked Scene=Segment_Main" + Num(t) + "_scn" + Num(t));
        Close();
        Close();
    }

    void WritePartOfTitleList() {
        Open("Item=Part of Title List");
        // The position in this list is the chapter number, so it keeps the order of the tracks.
        for (uint32_t t = 1; t <= tracks_; ++t) Line("Item=VTS01_TTL01_pg" + Num(t));
        Close();
    }

    // Members are initialised in the order of declaration, and pages_ is computed from in_ and
    // tracks_, so it must stay below them.
    const ProjectInputs& in_;
    const uint32_t tracks_;
    const uint32_t pages_;
    std::string out_;
};

}  // namespace

// Takes 10000000 units to the second and drops the fraction; zero and negative values give
// 00:00:00:00. For 37259000000, s is 3725, hours 1, minutes 62 - 60 = 2 and seconds 3725 - 3720 =
// 5, which gives 01:02:05:00.
std::string SceneTime(int64_t duration) {
    const int64_t s = duration > 0 ? duration / 10000000 : 0;
    const int64_t hours = s / 3600;
    const int64_t minutes = s / 60 - 60 * hours;
    const int64_t seconds = s - 60 * (s / 60);
    // Pads to two digits. The tens are not limited to one digit, so 100 hours come out as 100
    // rather than being cut.
    auto two = [](int64_t v) { return Num(v / 10) + Num(v % 10); };
    return two(hours) + ":" + two(minutes) + ":" + two(seconds) + ":00";
}

std::string ProjectText(const ProjectInputs& inputs) { return ProjectWriter(inputs).Write(); }

}  // namespace mxp
