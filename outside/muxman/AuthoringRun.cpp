#include "outside/muxman/AuthoringRun.h"

#include <cstdio>
#include <map>

#include "outside/muxman/BmpProbe.h"
#include "outside/muxman/MpegAudio.h"
#include "outside/muxman/MuxProject.h"
#include "outside/muxman/MxpDocument.h"

namespace muxman {

namespace {

std::string Clock(double seconds) {
    const long long whole = static_cast<long long>(seconds);
    char text[48];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", whole / 3600, whole / 60 % 60, whole % 60);
    return text;
}

std::string Seconds(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f s", seconds);
    return text;
}

// Produces the run's log lines and its result. Lines that name files come
// before the scene they belong to, so the last scene word of the log is
// always the last track done.
class Run {
public:
    Run(const std::string& path, FileAccess& files, LogSink& log) : path_(path), files_(files), log_(log) {}

    RunResult Go(std::string_view text) {
        log_.Line("MuxMan replacement: checks the project and describes the disc; it writes no DVD-Video files");
        log_.Line("Project " + path_);
        const mxpdoc::ParseResult parsed = mxpdoc::Parse(text);
        if (!parsed.ok) return Stop({parsed.errorLine, parsed.error});
        Problem problem;
        if (!ReadProject(parsed.root, &project_, &problem) || !CheckProject(project_, &problem)) return Stop(problem);
        log_.Line("Destination " + project_.destination);
        log_.Line("Read " + std::to_string(project_.segments.size()) + " segments and " +
                  std::to_string(project_.titleSets.size()) + " title set(s); every link is defined");

        for (const Segment& s : project_.segments)
            if (s.hasHighlight && !CheckMenu(s)) return result_;
        uint32_t track = 0;
        for (const Segment& s : project_.segments)
            if (!s.hasHighlight && !CheckTrack(s, ++track)) return result_;

        result_.ok = true;
        result_.destination = project_.destination;
        result_.account = Account();
        log_.Line("All " + std::to_string(track) + " tracks checked; the account of the disc goes into the destination");
        return result_;
    }

private:
    RunResult Stop(const Problem& problem) {
        const std::string where = problem.line > 0 ? "line " + std::to_string(problem.line) + ": " : "";
        result_.ok = false;
        result_.problem = where + problem.message;
        log_.Line("Error: " + result_.problem);
        log_.Line("Stopped: the project cannot be authored");
        return result_;
    }

    bool Picture(const std::string& file, const std::string& role, const Segment& s, BmpFacts* facts) {
        std::unique_ptr<ByteSource> source = files_.Open(file);
        if (!source) {
            Stop({s.line, role + " " + file + " of segment " + s.name + " does not exist"});
            return false;
        }
        *facts = ProbeBmp(*source);
        if (!facts->isBmp) {
            Stop({s.line, role + " " + file + " of segment " + s.name + " cannot be used: " + facts->problem});
            return false;
        }
        return true;
    }

    bool CheckMenu(const Segment& s) {
        BmpFacts page, sub;
        if (!Picture(s.videoFile, "the page picture", s, &page)) return false;
        if (!Picture(s.subPictureFile.empty() ? s.videoFile : s.subPictureFile, "the sub-picture", s, &sub))
            return false;
        log_.Line("Menu page " + s.videoFile + " (" + std::to_string(page.width) + " x " + std::to_string(page.height) +
                  ") with " + std::to_string(s.buttons.size()) + " buttons checked for scene " + s.scenes.front().name +
                  " ");  // the blank keeps the line end out of the scene's word
        return true;
    }

    bool CheckTrack(const Segment& s, uint32_t track) {
        BmpFacts still;
        if (!Picture(s.videoFile, "the still picture", s, &still)) return false;
        if (s.audioFile.empty()) {
            Stop({s.line, "segment " + s.name + " has neither buttons nor audio"});
            return false;
        }
        std::unique_ptr<ByteSource> source = files_.Open(s.audioFile);
        if (!source) {
            Stop({s.line, "the audio file " + s.audioFile + " of segment " + s.name + " does not exist"});
            return false;
        }
        const MpegAudioInfo audio = ScanMpegAudio(*source);
        if (!audio.isMpegAudio) {
            Stop({s.line, "the audio file " + s.audioFile + " of segment " + s.name + " is not MPEG audio: " +
                              audio.problem});
            return false;
        }
        const FrameHeader& h = audio.first;
        if (h.sampleRate != 48000 || h.layer == 3) {
            Stop({s.line, "the audio file " + s.audioFile + " is " + DescribeStream(h) + " at " +
                              std::to_string(h.sampleRate) + " Hz; DVD-Video carries layer I or II at 48000 Hz"});
            return false;
        }
        tracks_[s.name] = audio;
        log_.Line("Track " + std::to_string(track) + ": " + s.audioFile + ", " + DescribeStream(h) + ", " +
                  std::to_string(h.bitrateKbps) + " kbit/s, " + Clock(audio.seconds) + " of audio; scene " +
                  s.scenes.front().name + " done");
        return true;
    }

    // The disc as a reader of plain text sees it.
    std::string Account() const {
        std::string a;
        auto line = [&a](const std::string& text) { a += text + "\r\n"; };
        const std::string& standard = project_.segments.front().standard;
        line("Account of a DVD-Video disc");
        line("This folder holds no DVD-Video files: it describes the disc the project would give.");
        line("");
        line("Project: " + path_);
        line("Television standard: " + standard + " (720 x " + std::to_string(PageHeightOf(standard)) + ")");
        line("Destination: " + project_.destination);
        line("First play: " + Commands(project_.firstPlay.preCommands));
        for (const Pgc& pgc : project_.managerMenus)
            line("Video manager menu " + pgc.name + " (" + pgc.menuId + "): " + Commands(pgc.preCommands));

        for (const TitleSet& set : project_.titleSets) {
            line("");
            line("Title set " + std::to_string(set.number));
            double total = 0;
            std::string rows;
            int number = 0;
            for (const Pgc& pgc : set.titlePgcs)
                for (const Program& program : pgc.programs)
                    for (const Cell& cell : program.cells) {
                        const Segment* s = project_.SegmentOfScene(cell.linkedScene);
                        const auto facts = tracks_.find(s->name);
                        const double seconds = facts == tracks_.end() ? 0 : facts->second.seconds;
                        total += seconds;
                        rows += "  Track " + std::to_string(++number) + "  " + Clock(seconds) + " (" + Seconds(seconds) +
                                ", scene time " + s->scenes.front().time + ")  " + s->audioFile + "  then " +
                                Commands(pgc.postCommands) + "\r\n";
                    }
            line("Title " + set.titleName + ": " + std::to_string(number) + " tracks, " + Clock(total) + " in all");
            a += rows;
            for (const Pgc& pgc : set.menus) {
                line("Menu " + pgc.name + " (" + pgc.menuId + ")" +
                     (pgc.preCommands.empty() ? "" : ": " + Commands(pgc.preCommands)));
                for (const Program& program : pgc.programs)
                    for (const Cell& cell : program.cells) MenuCell(program, cell, &a);
            }
        }
        return a;
    }

    void MenuCell(const Program& program, const Cell& cell, std::string* a) const {
        const Segment* s = project_.SegmentOfScene(cell.linkedScene);
        *a += "  Page " + program.name + ": " + s->videoFile + ", still " + cell.stillTime + "\r\n";
        for (size_t i = 0; i < s->buttons.size(); ++i) {
            const Button& b = s->buttons[i];
            *a += "    " + b.name + " at " + std::to_string(b.area.left) + "," + std::to_string(b.area.top) + "-" +
                  std::to_string(b.area.right) + "," + std::to_string(b.area.bottom) + " (up " + b.up + ", down " +
                  b.down + ", left " + b.left + ", right " + b.right + "): " + cell.commands[i].text + "\r\n";
        }
    }

    static std::string Commands(const std::vector<mxpdoc::Line>& commands) {
        std::string text;
        for (const mxpdoc::Line& c : commands) text += (text.empty() ? "" : "; ") + c.text;
        return text.empty() ? "nothing" : text;
    }

    const std::string path_;
    FileAccess& files_;
    LogSink& log_;
    Project project_;
    RunResult result_;
    std::map<std::string, MpegAudioInfo> tracks_;  // by segment name
};

}  // namespace

RunResult AuthorProject(const std::string& projectPath, std::string_view projectText, FileAccess& files, LogSink& log) {
    return Run(projectPath, files, log).Go(projectText);
}

}  // namespace muxman
