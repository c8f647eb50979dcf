// What an authoring project describes, read from its block structure, and the
// checks that it is complete: every scene, button, program, menu and title
// that something links to is defined, and every value has its form.
// Portable; survives any input.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "outside/muxman/MxpDocument.h"

namespace muxman {

struct Area {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
};

struct Button {
    std::string name;
    int line = 0;
    int colourIndex = 0;
    Area area;
    std::string up, down, left, right;
};

struct Scene {
    std::string name;
    std::string time;  // "hh:mm:ss:ff"; menus have none
    int line = 0;
};

struct Segment {
    std::string name;
    int line = 0;
    std::string standard;  // "NTSC" or "PAL"
    std::string videoFile;
    std::string audioFile;       // empty without an audio stream
    std::string subPictureFile;  // empty without a sub-picture stream
    bool hasHighlight = false;
    std::vector<Button> buttons;
    std::vector<Scene> scenes;
};

struct Cell {
    std::string name;
    std::string linkedScene;
    std::vector<mxpdoc::Line> commands;  // one per button of a menu
    std::string stillTime;
    int line = 0;
};

struct Program {
    std::string name;
    std::vector<Cell> cells;
    int line = 0;
};

struct Pgc {
    std::string name;
    std::string menuId;
    std::vector<mxpdoc::Line> preCommands;
    std::vector<mxpdoc::Line> postCommands;
    std::vector<Program> programs;
    int line = 0;
};

struct TitleSet {
    int number = 0;  // from "VTS<nn>"
    std::vector<Pgc> menus;
    std::string titleName;
    std::vector<Pgc> titlePgcs;
    std::vector<mxpdoc::Line> partsOfTitle;
};

struct Project {
    std::string destination;
    std::array<std::array<int, 3>, 16> palette{};
    std::vector<Segment> segments;
    Pgc firstPlay;
    std::vector<Pgc> managerMenus;  // the video manager's menu PGCs
    std::vector<TitleSet> titleSets;

    const Segment* SegmentOfScene(const std::string& scene) const;
};

struct Problem {
    int line = 0;  // 0 when the problem has no one line
    std::string message;
};

constexpr size_t kMaxButtonsPerMenu = 36;

// Reads the sections into `project`; false with the first problem.
bool ReadProject(const mxpdoc::Node& root, Project* project, Problem* problem);
// Checks what the project links to; false with the first problem.
bool CheckProject(const Project& project, Problem* problem);

// Height of a page of the standard: 576 for PAL, 480 for NTSC.
int32_t PageHeightOf(const std::string& standard);

}  // namespace muxman
