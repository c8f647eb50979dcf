// Writes the application's pictures into a folder: picture_generator <folder>
#include "data/pictures/Pictures.h"

#include <cstdio>

// Exit codes: 0 when everything is written, 1 at the first file that fails, 2 for wrong arguments.
// Files written before a failure stay in the folder.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: picture_generator <folder>\n");
        return 2;
    }
    for (const pictures::PictureFile& file : pictures::AllPictureFiles()) {
        const std::string path = std::string(argv[1]) + "/" + file.name;
        if (!pictures::WriteFile(path, file.bytes)) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
