#include "outside/muxman/MuxProject.h"

#include <set>
#include <string_view>

namespace muxman {

namespace {

using mxpdoc::EqualsIgnoringCase;
using mxpdoc::Node;

std::string Quoted(const std::string& name) { return "\"" + name + "\""; }

std::string_view TrimBlanks(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// A whole decimal number of at most nine digits (no sign), or false.
bool ParseCount(std::string_view text, int32_t* value) {
    text = TrimBlanks(text);
    if (text.empty() || text.size() > 9) return false;
    int32_t v = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    *value = v;
    return true;
}

// "a<sep>b<sep>..." as exactly `count` numbers.
bool ParseNumbers(std::string_view text, char separator, size_t count, int32_t* out) {
    for (size_t i = 0; i < count; ++i) {
        const size_t end = text.find(separator);
        const bool last = i + 1 == count;
        if (last != (end == std::string_view::npos)) return false;
        if (!ParseCount(text.substr(0, end), &out[i])) return false;
        if (!last) text.remove_prefix(end + 1);
    }
    return true;
}

bool IsTimeCode(const std::string& t) {
    if (t.size() < 11) return false;
    int32_t parts[4];
    if (!ParseNumbers(t, ':', 4, parts)) return false;
    return parts[1] < 60 && parts[2] < 60;
}

// Reading: each function fills one part of the project from one block.
class Reader {
public:
    Reader(Project* project, Problem* problem) : project_(*project), problem_(*problem) {}

    bool Read(const Node& root) {
        const Node* settings = nullptr;
        const Node* content = nullptr;
        const Node* navigation = nullptr;
        for (const Node& section : root.children) {
            const Node** slot = EqualsIgnoringCase(section.name, "Settings")     ? &settings
                                : EqualsIgnoringCase(section.name, "Content")    ? &content
                                : EqualsIgnoringCase(section.name, "Navigation") ? &navigation
                                                                                 : nullptr;
            if (!slot) return Fail(section.line, "unknown section " + Quoted(section.name));
            if (*slot) return Fail(section.line, "section " + Quoted(section.name) + " appears twice");
            *slot = &section;
        }
        if (!settings) return Fail(0, "the project has no Settings section");
        if (!content) return Fail(0, "the project has no Content section");
        if (!navigation) return Fail(0, "the project has no Navigation section");
        return ReadSettings(*settings) && ReadContent(*content) && ReadNavigation(*navigation);
    }

private:
    bool Fail(int line, std::string message) {
        problem_ = {line, std::move(message)};
        return false;
    }

    bool Require(const Node& block, std::string_view key, std::string* out) {
        const mxpdoc::Property* p = block.Find(key);
        if (!p || p->value.empty())
            return Fail(block.line, Quoted(block.name) + " has no " + Quoted(std::string(key)));
        *out = p->value;
        return true;
    }

    const Node* RequireChild(const Node& block, std::string_view name) {
        const Node* child = block.Child(name);
        if (!child) Fail(block.line, Quoted(block.name) + " has no block " + Quoted(std::string(name)));
        return child;
    }

    bool ReadSettings(const Node& settings) {
        if (!Require(settings, "Destination Folder", &project_.destination)) return false;
        const Node* palette = RequireChild(settings, "Palette");
        if (!palette) return false;
        for (int i = 0; i < 16; ++i) {
            const std::string key = "Color " + std::to_string(i);
            const mxpdoc::Property* colour = palette->Find(key);
            int32_t rgb[3];
            if (!colour) return Fail(palette->line, "the palette has no " + Quoted(key));
            if (!ParseNumbers(colour->value, ',', 3, rgb) || rgb[0] > 255 || rgb[1] > 255 || rgb[2] > 255)
                return Fail(colour->line, Quoted(key) + " is not three values from 0 to 255");
            project_.palette[i] = {rgb[0], rgb[1], rgb[2]};
        }
        return true;
    }

    bool ReadContent(const Node& content) {
        for (const Node& item : content.children) {
            if (!EqualsIgnoringCase(item.name, "Segment"))
                return Fail(item.line, "the content holds " + Quoted(item.name) + " where segments belong");
            Segment segment;
            if (!ReadSegment(item, &segment)) return false;
            project_.segments.push_back(std::move(segment));
        }
        if (project_.segments.empty()) return Fail(content.line, "the content holds no segment");
        return true;
    }

    bool ReadSegment(const Node& item, Segment* s) {
        s->line = item.line;
        if (!Require(item, "Name", &s->name)) return false;
        const Node* video = RequireChild(item, "Video Stream");
        const Node* videoPlay = video ? RequireChild(*video, "Video Play") : nullptr;
        if (!videoPlay || !Require(*video, "Standard", &s->standard) || !Require(*videoPlay, "File", &s->videoFile))
            return false;
        if (s->standard != "NTSC" && s->standard != "PAL")
            return Fail(video->line, "segment " + Quoted(s->name) + " has the unknown standard " + Quoted(s->standard));

        if (const Node* audio = item.Child("Audio Stream")) {
            const Node* play = RequireChild(*audio, "Audio Play");
            if (!play || !Require(*play, "File", &s->audioFile)) return false;
        }
        if (const Node* sub = item.Child("Sub-Picture Stream")) {
            if (!ReadSubPicture(*sub, s)) return false;
        }
        if (const Node* highlight = item.Child("Highlight Stream")) {
            s->hasHighlight = true;
            if (!ReadHighlight(*highlight, s)) return false;
        }
        const Node* scenes = RequireChild(item, "Scene List");
        if (!scenes) return false;
        for (const Node* sceneItem : scenes->Children("Scene")) {
            Scene scene;
            scene.line = sceneItem->line;
            if (!Require(*sceneItem, "Name", &scene.name)) return false;
            scene.time = sceneItem->Value("Scene Time");
            s->scenes.push_back(std::move(scene));
        }
        if (s->scenes.empty()) return Fail(scenes->line, "segment " + Quoted(s->name) + " has no scene");
        return true;
    }

    bool ReadSubPicture(const Node& sub, Segment* s) {
        const Node* play = RequireChild(sub, "Sub-Picture Play");
        std::string timeCode, area;
        if (!play || !Require(*play, "File", &s->subPictureFile) || !Require(*play, "Time Code", &timeCode) ||
            !Require(*play, "Display Area", &area))
            return false;
        if (timeCode != s->standard)
            return Fail(play->line, "the sub-picture of " + Quoted(s->name) + " has time code " + Quoted(timeCode) +
                                        " in a " + s->standard + " segment");
        int32_t a[4];
        if (!ParseNumbers(area, ',', 4, a) || a[0] > a[2] || a[1] > a[3] || a[2] >= 720 ||
            a[3] >= PageHeightOf(s->standard))
            return Fail(play->line, "the sub-picture of " + Quoted(s->name) + " has the impossible display area " +
                                        Quoted(area));
        return true;
    }

    bool ReadHighlight(const Node& highlight, Segment* s) {
        const Node* play = RequireChild(highlight, "Highlight Play");
        if (!play) return false;
        std::set<int32_t> colours;
        for (const Node& child : play->children) {
            int32_t n = 0;
            const std::string prefix = "Button Color ";
            if (child.name.size() > prefix.size() && EqualsIgnoringCase(child.name.substr(0, prefix.size()), prefix) &&
                ParseCount(child.name.substr(prefix.size()), &n))
                colours.insert(n);
        }
        for (const Node* item : play->Children("Button")) {
            Button b;
            b.line = item->line;
            std::string index, area;
            if (!Require(*item, "Name", &b.name) || !Require(*item, "Color Index", &index) ||
                !Require(*item, "Area 1", &area) || !Require(*item, "Up Button", &b.up) ||
                !Require(*item, "Down Button", &b.down) || !Require(*item, "Left Button", &b.left) ||
                !Require(*item, "Right Button", &b.right))
                return false;
            if (!ParseCount(index, &b.colourIndex) || colours.count(b.colourIndex) == 0)
                return Fail(item->line, "button " + Quoted(b.name) + " uses colour " + Quoted(index) +
                                            ", which the highlight does not define");
            int32_t a[4];
            if (!ParseNumbers(area, ',', 4, a))
                return Fail(item->line, "button " + Quoted(b.name) + " has the malformed area " + Quoted(area));
            b.area = {a[0], a[1], a[2], a[3]};
            s->buttons.push_back(std::move(b));
        }
        return true;
    }

    bool ReadCommands(const Node& owner, std::string_view block, std::vector<mxpdoc::Line>* out) {
        if (const Node* commands = owner.Child(block)) *out = commands->commands;
        return true;
    }

    bool ReadPgc(const Node& item, Pgc* pgc) {
        pgc->line = item.line;
        if (!Require(item, "Name", &pgc->name)) return false;
        pgc->menuId = item.Value("Menu ID");
        ReadCommands(item, "Pre Commands", &pgc->preCommands);
        ReadCommands(item, "Post Commands", &pgc->postCommands);
        if (const Node* list = item.Child("Program List")) {
            for (const Node* programItem : list->Children("Program")) {
                Program program;
                program.line = programItem->line;
                if (!Require(*programItem, "Name", &program.name)) return false;
                for (const Node* cellItem : programItem->Children("Cell")) {
                    Cell cell;
                    cell.line = cellItem->line;
                    if (!Require(*cellItem, "Name", &cell.name) ||
                        !Require(*cellItem, "Linked Scene", &cell.linkedScene))
                        return false;
                    ReadCommands(*cellItem, "Menu", &cell.commands);
                    cell.stillTime = cellItem->Value("Cell Still Time");
                    program.cells.push_back(std::move(cell));
                }
                if (program.cells.empty()) return Fail(program.line, "program " + Quoted(program.name) + " has no cell");
                pgc->programs.push_back(std::move(program));
            }
        }
        return true;
    }

    bool ReadLanguageMenus(const Node& domain, std::vector<Pgc>* menus) {
        for (const Node* language : domain.Children("Language")) {
            for (const Node* item : language->Children("PGC")) {
                Pgc pgc;
                if (!ReadPgc(*item, &pgc)) return false;
                menus->push_back(std::move(pgc));
            }
        }
        return true;
    }

    bool ReadNavigation(const Node& navigation) {
        bool haveFirstPlay = false;
        for (const Node& item : navigation.children) {
            int32_t number = 0;
            if (EqualsIgnoringCase(item.name, "First PGC")) {
                if (!ReadPgc(item, &project_.firstPlay)) return false;
                haveFirstPlay = true;
            } else if (EqualsIgnoringCase(item.name, "VMG")) {
                if (!ReadLanguageMenus(item, &project_.managerMenus)) return false;
            } else if (item.name.size() > 3 && EqualsIgnoringCase(item.name.substr(0, 3), "VTS") &&
                       ParseCount(item.name.substr(3), &number) && number >= 1 && number <= 99) {
                TitleSet set;
                set.number = number;
                if (!ReadLanguageMenus(item, &set.menus) || !ReadTitle(item, &set)) return false;
                project_.titleSets.push_back(std::move(set));
            } else {
                return Fail(item.line, "the navigation holds the unknown block " + Quoted(item.name));
            }
        }
        if (!haveFirstPlay) return Fail(navigation.line, "the navigation has no first-play PGC");
        if (project_.titleSets.empty()) return Fail(navigation.line, "the navigation has no title set");
        return true;
    }

    bool ReadTitle(const Node& setItem, TitleSet* set) {
        const Node* title = RequireChild(setItem, "Title");
        if (!title || !Require(*title, "Name", &set->titleName)) return false;
        for (const Node* item : title->Children("PGC")) {
            Pgc pgc;
            if (!ReadPgc(*item, &pgc)) return false;
            set->titlePgcs.push_back(std::move(pgc));
        }
        if (set->titlePgcs.empty()) return Fail(title->line, "title " + Quoted(set->titleName) + " has no PGC");
        const Node* parts = RequireChild(*title, "Part of Title List");
        if (!parts) return false;
        set->partsOfTitle = parts->leafItems;
        return true;
    }

    Project& project_;
    Problem& problem_;
};

// Checking: names that are linked to must be defined where the link looks.
class Checker {
public:
    Checker(const Project& project, Problem* problem) : project_(project), problem_(*problem) {}

    bool Check() {
        return CheckSegments() && CheckManager() && CheckTitleSets();
    }

private:
    bool Fail(int line, std::string message) {
        problem_ = {line, std::move(message)};
        return false;
    }

    bool CheckSegments() {
        std::set<std::string> segmentNames;
        const std::string& standard = project_.segments.front().standard;
        for (const Segment& s : project_.segments) {
            if (!segmentNames.insert(s.name).second) return Fail(s.line, "segment " + Quoted(s.name) + " is defined twice");
            if (s.standard != standard)
                return Fail(s.line, "segment " + Quoted(s.name) + " is " + s.standard + " in a " + standard + " project");
            for (const Scene& scene : s.scenes) {
                if (!scenes_.insert(scene.name).second)
                    return Fail(scene.line, "scene " + Quoted(scene.name) + " is defined twice");
                if (!s.audioFile.empty() && !IsTimeCode(scene.time))
                    return Fail(scene.line, "scene " + Quoted(scene.name) + " has no scene time of the form hh:mm:ss:ff");
            }
            if (!CheckButtons(s)) return false;
        }
        return true;
    }

    bool CheckButtons(const Segment& s) {
        if (s.buttons.size() > kMaxButtonsPerMenu)
            return Fail(s.line, "segment " + Quoted(s.name) + " has " + std::to_string(s.buttons.size()) +
                                    " buttons; a menu holds at most " + std::to_string(kMaxButtonsPerMenu));
        std::set<std::string> names;
        for (const Button& b : s.buttons)
            if (!names.insert(b.name).second) return Fail(b.line, "button " + Quoted(b.name) + " is defined twice");
        const int32_t height = PageHeightOf(s.standard);
        for (const Button& b : s.buttons) {
            const Area& a = b.area;
            if (a.left >= a.right || a.top >= a.bottom || a.right > 720 || a.bottom > height)
                return Fail(b.line, "button " + Quoted(b.name) + " of " + Quoted(s.name) +
                                        " lies outside the picture or has no area");
            const std::pair<const char*, const std::string*> moves[] = {
                {"up", &b.up}, {"down", &b.down}, {"left", &b.left}, {"right", &b.right}};
            for (const auto& move : moves)
                if (names.count(*move.second) == 0)
                    return Fail(b.line, "button " + Quoted(b.name) + " of " + Quoted(s.name) + " moves " + move.first +
                                            " to " + Quoted(*move.second) + ", which the menu does not define");
        }
        return true;
    }

    // Where a command is checked: the PGCs it may link to, the programs of
    // its own PGC and the parts of title of its title set.
    struct Domain {
        const std::vector<Pgc>* pgcs = nullptr;
        const Pgc* current = nullptr;
        const TitleSet* titleSet = nullptr;
    };

    static bool HasPgc(const std::vector<Pgc>& pgcs, const std::string& name) {
        for (const Pgc& p : pgcs)
            if (p.name == name) return true;
        return false;
    }

    const TitleSet* FindTitleSet(int32_t number) const {
        for (const TitleSet& set : project_.titleSets)
            if (set.number == number) return &set;
        return nullptr;
    }

    bool CheckJump(const mxpdoc::Line& command, std::string_view target) {
        // "vts_<n>, vts_ttn_<t> : RootMenu" enters a title set's root menu.
        if (target.substr(0, 4) == "vts_") {
            const size_t comma = target.find(',');
            const size_t colon = target.find(':');
            int32_t set = 0, title = 0;
            const std::string_view ttn = comma == std::string_view::npos ? "" : TrimBlanks(target.substr(comma + 1, colon - comma - 1));
            if (comma == std::string_view::npos || colon == std::string_view::npos || colon < comma ||
                !ParseCount(target.substr(4, comma - 4), &set) || ttn.substr(0, 8) != "vts_ttn_" ||
                !ParseCount(ttn.substr(8), &title) || TrimBlanks(target.substr(colon + 1)) != "RootMenu")
                return Fail(command.line, "the jump " + Quoted(command.text) + " is malformed");
            const TitleSet* found = FindTitleSet(set);
            if (!found || title != 1)
                return Fail(command.line, "the jump " + Quoted(command.text) + " names a title that does not exist");
            for (const Pgc& menu : found->menus)
                if (menu.menuId == "Root Menu") return true;
            return Fail(command.line, "the jump " + Quoted(command.text) + " needs a root menu in title set " +
                                          std::to_string(set));
        }
        if (!HasPgc(project_.managerMenus, std::string(target)))
            return Fail(command.line, "the jump " + Quoted(command.text) + " names no menu of the video manager");
        return true;
    }

    bool CheckCommand(const mxpdoc::Line& command, const Domain& domain) {
        const std::string_view text = command.text;
        const size_t blank = text.find(' ');
        const std::string_view verb = text.substr(0, blank);
        const std::string target(blank == std::string_view::npos ? "" : TrimBlanks(text.substr(blank + 1)));
        if (target.empty()) return Fail(command.line, "the command " + Quoted(command.text) + " names no target");
        if (verb == "JumpSS") return CheckJump(command, target);
        if (verb == "LinkPGCN") {
            if (!domain.pgcs || !HasPgc(*domain.pgcs, target))
                return Fail(command.line, Quoted(command.text) + " links to a PGC that is not defined here");
            return true;
        }
        if (verb == "LinkPGN") {
            if (domain.current)
                for (const Program& p : domain.current->programs)
                    if (p.name == target) return true;
            return Fail(command.line, Quoted(command.text) + " links to a program its PGC does not have");
        }
        if (verb == "JumpVTS_PTT") {
            if (domain.titleSet)
                for (const mxpdoc::Line& part : domain.titleSet->partsOfTitle)
                    if (part.text == target) return true;
            return Fail(command.line, Quoted(command.text) + " jumps to a part of title that is not listed");
        }
        return Fail(command.line, "unknown command " + Quoted(command.text));
    }

    bool CheckCommands(const std::vector<mxpdoc::Line>& commands, const Domain& domain) {
        for (const mxpdoc::Line& c : commands)
            if (!CheckCommand(c, domain)) return false;
        return true;
    }

    // Menu cells show a menu segment and hold one command per button.
    bool CheckMenuPgcs(const std::vector<Pgc>& menus, const TitleSet* set) {
        std::set<std::string> names;
        for (const Pgc& pgc : menus) {
            if (!names.insert(pgc.name).second) return Fail(pgc.line, "PGC " + Quoted(pgc.name) + " is defined twice");
            const Domain domain{&menus, &pgc, set};
            if (!CheckCommands(pgc.preCommands, domain) || !CheckCommands(pgc.postCommands, domain)) return false;
            for (const Program& program : pgc.programs)
                for (const Cell& cell : program.cells) {
                    const Segment* segment = project_.SegmentOfScene(cell.linkedScene);
                    if (!segment || !segment->hasHighlight)
                        return Fail(cell.line, "cell " + Quoted(cell.name) + " links to " + Quoted(cell.linkedScene) +
                                                   ", which is no menu scene");
                    if (cell.commands.size() != segment->buttons.size())
                        return Fail(cell.line, "cell " + Quoted(cell.name) + " holds " +
                                                   std::to_string(cell.commands.size()) + " commands for " +
                                                   std::to_string(segment->buttons.size()) + " buttons");
                    if (!CheckCommands(cell.commands, domain)) return false;
                }
        }
        return true;
    }

    bool CheckManager() {
        const Domain firstPlay{&project_.managerMenus, &project_.firstPlay, nullptr};
        return CheckCommands(project_.firstPlay.preCommands, firstPlay) && CheckMenuPgcs(project_.managerMenus, nullptr);
    }

    bool CheckTitleSets() {
        std::set<int32_t> numbers;
        for (const TitleSet& set : project_.titleSets) {
            if (!numbers.insert(set.number).second)
                return Fail(0, "title set " + std::to_string(set.number) + " is defined twice");
            if (!CheckMenuPgcs(set.menus, &set) || !CheckTitle(set)) return false;
        }
        return true;
    }

    bool CheckTitle(const TitleSet& set) {
        std::set<std::string> pgcNames, programs;
        int entries = 0;
        for (const Pgc& pgc : set.titlePgcs) {
            if (!pgcNames.insert(pgc.name).second) return Fail(pgc.line, "PGC " + Quoted(pgc.name) + " is defined twice");
            if (pgc.menuId == "Title Entry") ++entries;
            for (const Program& program : pgc.programs) {
                if (!programs.insert(program.name).second)
                    return Fail(program.line, "program " + Quoted(program.name) + " is defined twice");
                for (const Cell& cell : program.cells) {
                    const Segment* segment = project_.SegmentOfScene(cell.linkedScene);
                    if (!segment || segment->hasHighlight)
                        return Fail(cell.line, "cell " + Quoted(cell.name) + " links to " + Quoted(cell.linkedScene) +
                                                   ", which is no scene of a title");
                }
            }
            const Domain domain{&set.titlePgcs, &pgc, &set};
            if (!CheckCommands(pgc.preCommands, domain) || !CheckCommands(pgc.postCommands, domain)) return false;
        }
        if (entries != 1)
            return Fail(0, "title " + Quoted(set.titleName) + " has " + std::to_string(entries) +
                               " entry PGCs instead of one");
        for (const mxpdoc::Line& part : set.partsOfTitle)
            if (programs.count(part.text) == 0)
                return Fail(part.line, "part of title " + Quoted(part.text) + " names no program of the title");
        return true;
    }

    const Project& project_;
    Problem& problem_;
    std::set<std::string> scenes_;
};

}  // namespace

const Segment* Project::SegmentOfScene(const std::string& scene) const {
    for (const Segment& s : segments)
        for (const Scene& sc : s.scenes)
            if (sc.name == scene) return &s;
    return nullptr;
}

int32_t PageHeightOf(const std::string& standard) { return standard == "PAL" ? 576 : 480; }

bool ReadProject(const mxpdoc::Node& root, Project* project, Problem* problem) {
    *project = Project();
    return Reader(project, problem).Read(root);
}

bool CheckProject(const Project& project, Problem* problem) { return Checker(project, problem).Check(); }

}  // namespace muxman
