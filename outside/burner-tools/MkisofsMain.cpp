// mkisofs stand-in: measures (-print-size) or streams to standard output an
// ISO 9660 image of one folder, with "NN.NN% done, estimate finish ..." lines
// on standard error while it streams.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "outside/burner-tools/Iso9660Image.h"
#include "outside/burner-tools/ShellPipeline.h"
#include "outside/burner-tools/ToolConsole.h"
#include "win/Handle.h"

using namespace burnertools;

namespace {

// Returns the exit code, so main can report and leave in one statement.
int Fail(const std::string& message) {
    WriteText(STD_ERROR_HANDLE, "mkisofs: " + message + "\n");
    return 1;
}

// Fills the node's children depth first. One subfolder that cannot be listed fails the whole call,
// so no image is made with a part of the tree left out.
bool Collect(const std::wstring& folder, IsoSourceNode& node, int depth) {
    // Bounds the recursion, for instance when a folder link leads back up the tree. It is looser
    // than the limit in Lay, so trees of 9 to 16 levels get the more exact message from there.
    if (depth > 16) return false;
    WIN32_FIND_DATAW data;
    win::FindHandle find((folder + L"\\*").c_str(), &data);
    if (!find.IsValid()) return false;
    do {
        const std::wstring name = data.cFileName;
        // Following these two entries would list the same folders over and over.
        if (name == L"." || name == L"..") continue;
        IsoSourceNode child;
        child.name = Utf8(name);
        child.source = Utf8(folder + L"\\" + name);
        child.directory = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        if (child.directory) {
            if (!Collect(folder + L"\\" + name, child, depth + 1)) return false;
        } else {
            // The high half is widened before the shift, which on 32 bits would lose it.
            child.size = (uint64_t{data.nFileSizeHigh} << 32) | data.nFileSizeLow;
        }
        node.children.push_back(std::move(child));
    } while (find.Next(&data));
    return true;
}

// One open file at a time, read in order.
class FileReader {
public:
    bool Read(const std::string& source, uint64_t offset, uint8_t* buffer, size_t bytes) {
        // Write asks for a file in consecutive pieces, so the handle is kept until another source
        // comes. The name is stored even when opening failed, so later calls for it fail without a
        // new attempt.
        if (source != source_) {
            file_.Reset(::CreateFileW(FromUtf8(source).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                      FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
            source_ = source;
        }
        if (!file_) return false;
        LARGE_INTEGER at;
        at.QuadPart = static_cast<LONGLONG>(offset);
        if (!::SetFilePointerEx(file_.Get(), at, nullptr, FILE_BEGIN)) return false;
        // The zeros come from Write, which clears the piece before each read, so the count
        // received needs no check.
        DWORD got = 0;
        // A file that shrank meanwhile leaves zeros; the image keeps its layout.
        return ::ReadFile(file_.Get(), buffer, static_cast<DWORD>(bytes), &got, nullptr) != FALSE;
    }

private:
    std::string source_;
    win::Handle file_;
};

std::string PercentLine(double percent, time_t started, double fraction) {
    const time_t now = std::time(nullptr);
    // Assumes a steady pace: 30 seconds for a fraction of 0.25 puts the finish 120 seconds after
    // the start. Without any progress the current time is used, which avoids dividing by zero.
    const time_t finish = fraction > 0 ? started + static_cast<time_t>((now - started) / fraction) : now;
    char line[128];
    // The text from ctime ends in a newline, so the format has none.
    std::snprintf(line, sizeof line, "%6.2f%% done, estimate finish %s", percent, std::ctime(&finish));
    return line;
}

}  // namespace

int main() {
    bool printSize = false, quiet = false;
    std::wstring label, folder;
    const std::vector<std::wstring> arguments = ProgramArguments();
    // The last argument without a dash is taken as the folder. A label option at the very end has
    // no value to take and is reported as unknown.
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::wstring& a = arguments[i];
        if (a == L"-print-size") printSize = true;
        else if (a == L"-quiet") quiet = true;
        else if (a == L"-dvd-video" || a == L"-udf") continue;
        else if ((a == L"-volid" || a == L"-V") && i + 1 < arguments.size()) label = arguments[++i];
        else if (!a.empty() && a[0] == L'-') return Fail("Unknown option " + Utf8(a) + ".");
        else folder = a;
    }
    if (folder.empty()) return Fail("Missing pathspec.");
    // Trailing separators are removed afterwards because Collect adds its own. Stopping at three
    // characters keeps the one in a drive root such as "C:\".
    folder = FromUtf8(WindowsFormOfCygdrive(Utf8(folder)));
    while (folder.size() > 3 && (folder.back() == L'\\' || folder.back() == L'/')) folder.pop_back();

    IsoSourceNode root;
    root.directory = true;
    const DWORD attributes = ::GetFileAttributesW(folder.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY) || !Collect(folder, root, 1))
        return Fail("No such file or directory. Invalid node - '" + Utf8(folder) + "'.");
    std::string volumeId = ToAnsi(label);
    // Lay would cut the label too, but silently, so it is done here with a warning.
    if (volumeId.size() > 32) {
        WriteText(STD_ERROR_HANDLE, "mkisofs: Warning: the volume id is cut to 32 characters.\n");
        volumeId.resize(32);
    }
    Iso9660Image image;
    // Serves both as the recording time and as the start for the finish estimate. If it cannot be
    // converted to UTC, the image keeps its default time.
    const time_t now = std::time(nullptr);
    const std::tm* utc = std::gmtime(&now);
    if (utc) image.SetTimestamp(utc->tm_year + 1900, utc->tm_mon + 1, utc->tm_mday, utc->tm_hour, utc->tm_min, utc->tm_sec);
    std::string error;
    if (!image.Lay(root, volumeId, &error)) return Fail(error);

    // Only the bare number goes to standard output, where another program can read it; the
    // sentence goes to standard error and can be silenced.
    if (printSize) {
        if (!quiet) WriteText(STD_ERROR_HANDLE, "Total extents scheduled to be written = " + std::to_string(image.TotalSectors()) + "\n");
        WriteText(STD_OUTPUT_HANDLE, std::to_string(image.TotalSectors()) + "\n");
        return 0;
    }

    const HANDLE output = ::GetStdHandle(STD_OUTPUT_HANDLE);
    FileReader reader;
    const uint32_t total = image.TotalSectors();
    // Limits the output to one line per newly reached whole percent, however small the pieces are.
    // The 100 is left to the closing message.
    int lastWhole = 0;
    const auto sink = [&](const uint8_t* data, size_t bytes) { return WriteAll(output, data, bytes); };
    const auto progress = [&](uint32_t written) {
        const double fraction = static_cast<double>(written) / total;
        const int whole = static_cast<int>(fraction * 100.0);
        if (whole > lastWhole && whole < 100) {
            lastWhole = whole;
            WriteText(STD_ERROR_HANDLE, PercentLine(fraction * 100.0, now, fraction));
        }
    };
    const auto read = [&](const std::string& source, uint64_t offset, uint8_t* buffer, size_t bytes) {
        return reader.Read(source, offset, buffer, bytes);
    };
    // Part of the image may already be out when this fails, so the reader of the stream has to
    // look at the exit code.
    if (!image.Write(read, sink, progress, &error)) return Fail(error);
    // 512 sectors of 2048 bytes make one MB here, rounded down: 350000 extents are shown as 683
    // MB.
    WriteText(STD_ERROR_HANDLE, std::to_string(total) + " extents written (" + std::to_string(total / 512) + " MB)\n");
    return 0;
}
