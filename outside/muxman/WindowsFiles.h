// The authoring run's files and log on Windows. Paths in the project are
// single-byte text in the ANSI code page.
#pragma once

#include <memory>
#include <string>

#include "outside/muxman/AuthoringRun.h"
#include "win/Handle.h"

namespace muxman {

class WindowsFiles final : public FileAccess {
public:
    std::unique_ptr<ByteSource> Open(const std::string& path) override;
};

// The log file, written line by line straight through to the file so that a
// reader sees each line as soon as it is written; others may read, write and
// delete it meanwhile.
class LogFile final : public LogSink {
public:
    explicit LogFile(const wchar_t* path);
    bool IsOpen() const { return file_.IsValid(); }
    void Line(const std::string& text) override;

private:
    win::Handle file_;
};

// Reads a whole file of at most `limit` bytes; false when it cannot.
bool ReadWholeFile(const std::wstring& path, size_t limit, std::string* bytes);
bool WriteWholeFile(const std::wstring& path, const std::string& bytes);
// Creates a folder and the folders above it; true when it exists afterwards.
bool CreateFolderPath(const std::wstring& folder);

}  // namespace muxman
