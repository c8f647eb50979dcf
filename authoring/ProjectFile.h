// The text of the authoring tool's project file: one title set whose single
// title plays every track in list order, one menu per page picture with its
// highlight buttons, the navigation from the first play to the main page, and
// the palette and destination. CR LF lines, single-byte text. Portable.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "authoring/PageLayout.h"

namespace mxp {

// Everything the file is made from. Paths are single-byte text as they go
// into the file.
struct ProjectInputs {
    std::string destination;   // the output folder's VIDEO_TS
    std::string sourceFolder;  // holds the converted tracks 0.mp2, 1.mp2, ...
    std::string workFolder;    // holds the page pictures 0.bmp to <P>.bmp
    std::string subPicture;    // the menus' highlight sub-picture
    std::string mainStill;     // the still shown while a track plays
    bool isPAL = false;
    menu::PageGrid grid;
    std::vector<int64_t> durations;  // per track, in 100 ns units
};

// "hh:mm:ss:00" of a duration in 100 ns units (whole seconds; a negative
// duration counts as 0).
std::string SceneTime(int64_t duration);

// The whole project file.
std::string ProjectText(const ProjectInputs& inputs);

}  // namespace mxp
