// One run of the authoring tool over a project: read and check the project,
// check every picture and audio file it names (logging each track scene as
// it is done, in track order), and write the account of the disc it would
// author. The file system and the log are reached through interfaces, so the
// run is portable and is tested on files in memory.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "outside/muxman/ByteSource.h"

namespace muxman {

class FileAccess {
public:
    virtual ~FileAccess() = default;
    // The file's bytes, or null when it does not exist or cannot be opened.
    virtual std::unique_ptr<ByteSource> Open(const std::string& path) = 0;
};

class LogSink {
public:
    virtual ~LogSink() = default;
    // One line, without its line end; it reaches the log at once.
    virtual void Line(const std::string& text) = 0;
};

struct RunResult {
    bool ok = false;
    std::string problem;      // the first problem, as logged
    std::string destination;  // the folder the disc goes into
    std::string account;      // the text of the disc's account
};

// The name of the account file in the destination folder.
constexpr char kAccountFileName[] = "DiscAccount.txt";

RunResult AuthorProject(const std::string& projectPath, std::string_view projectText, FileAccess& files, LogSink& log);

}  // namespace muxman
