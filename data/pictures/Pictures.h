// The application's pictures, drawn in one consistent style: tool-bar
// pictures, the application icon and the pictures of the windows. Portable.
#pragma once

#include "data/pictures/Canvas.h"

#include <string>
#include <vector>

namespace pictures {

constexpr int kToolPictureSize = 64;
constexpr int kToolPictureCount = 10;

// Tool-bar picture 0 to 9: add files, add folder, delete, clear, move down,
// move up, start, stop, pause (the job runs), continue (the job is paused).
Canvas ToolPicture(int index);
// The application icon at one size (48 and 32 are installed).
Canvas AppIcon(int size);
// The recorder-scan wait window's picture (41 x 44).
Canvas ScanPicture();
// The invalid-file window's warning sign (41 x 41).
Canvas WarningPicture();
// The "addition complete" notice's tick (41 x 33).
Canvas CompletePicture();
// The completion window's side picture (177 x 305).
Canvas CompletionSidePicture();
// The about box's banner (401 x 121).
Canvas AboutBanner();

struct PictureFile {
    std::string name;
    std::vector<uint8_t> bytes;
};
// Every picture file the build installs or compiles in, by file name.
std::vector<PictureFile> AllPictureFiles();

}  // namespace pictures
