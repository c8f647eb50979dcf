// Helpers of the authoring tests under Wine: folders the Linux judges can
// read too, pictures decoded by ImageMagick, MP2 files made by ffmpeg.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "authoring/BitmapFileLayout.h"
#include "testing/file_util.h"

namespace authoringtest {

// A fresh folder below /tmp, seen from Windows as Z:\tmp\..., deleted at the
// end, so the Linux programs that judge the results can open its files.
class SharedFolder {
public:
    SharedFolder() {
        static unsigned serial = 0;
        for (;;) {
            const std::string name = "vobsmith-" + std::to_string(::GetCurrentProcessId()) + "-" +
                                     std::to_string(::GetTickCount()) + "-" + std::to_string(serial++);
            windows_ = L"Z:\\tmp\\" + testing::Widen(name);
            unix_ = "/tmp/" + name;
            if (::CreateDirectoryW(windows_.c_str(), nullptr)) break;
            if (::GetLastError() != ERROR_ALREADY_EXISTS) {
                windows_.clear();
                break;
            }
        }
    }
    ~SharedFolder() {
        if (!windows_.empty()) testing::DeleteFolderTree(windows_);
    }
    SharedFolder(const SharedFolder&) = delete;
    SharedFolder& operator=(const SharedFolder&) = delete;

    // Without a trailing backslash, as the component takes its folders. Names
    // below it may use either slash.
    const std::wstring& Windows() const { return windows_; }
    std::wstring Windows(std::wstring name) const {
        for (wchar_t& c : name)
            if (c == L'/') c = L'\\';
        return windows_ + L"\\" + name;
    }
    std::string Unix(const std::wstring& name) const {
        std::string path = unix_ + "/" + testing::Narrow(name);
        for (char& c : path)
            if (c == '\\') c = '/';
        return path;
    }

private:
    std::wstring windows_;
    std::string unix_;
};

struct Rgb {
    uint8_t r, g, b;
    bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
    bool operator!=(const Rgb& o) const { return !(*this == o); }
};

constexpr Rgb kGold{255, 215, 0};

// A picture as ImageMagick decodes it: rows from the top, RGB bytes.
struct Image {
    int width = 0;
    int height = 0;
    std::string rgb;
    Rgb At(int x, int y) const {
        const size_t i = (static_cast<size_t>(y) * width + x) * 3;
        return {static_cast<uint8_t>(rgb[i]), static_cast<uint8_t>(rgb[i + 1]), static_cast<uint8_t>(rgb[i + 2])};
    }
};

inline std::string Trimmed(std::string s) {
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r' || s.back() == ' ')) s.pop_back();
    return s;
}

// Runs a Linux program through the shell and returns its exit status (-1 when
// it cannot start or takes longer than a minute). Under Wine a Linux process's
// handle is not signalled when it ends and its pipes do not close, so the shell
// leaves the output and then the status in files that this waits for.
inline int RunLinuxTool(const std::string& command, std::string* output = nullptr) {
    static unsigned calls = 0;
    const std::string base = "/tmp/vobsmith-tool-" + std::to_string(::GetCurrentProcessId()) + "-" + std::to_string(++calls);
    std::wstring windowsBase = L"Z:" + testing::Widen(base);
    for (wchar_t& c : windowsBase)
        if (c == L'/') c = L'\\';
    const std::string script = "(" + command + ") </dev/null >" + base + ".out 2>&1; echo $? >" + base + ".tmp; mv " +
                               base + ".tmp " + base + ".status";
    std::wstring line = L"Z:\\usr\\bin\\dash -c \"" + testing::Widen(script) + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    if (!::CreateProcessW(nullptr, &line[0], nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr, nullptr, &startup, &info))
        return -1;
    ::CloseHandle(info.hThread);
    ::CloseHandle(info.hProcess);
    const std::wstring status = windowsBase + L".status", out = windowsBase + L".out";
    const DWORD start = ::GetTickCount();
    while (!testing::FileExists(status)) {
        if (::GetTickCount() - start > 60000) return -1;
        ::Sleep(2);
    }
    const int code = std::atoi(testing::ReadFileBytes(status).c_str());
    if (output) *output = testing::ReadFileBytes(out);
    ::DeleteFileW(status.c_str());
    ::DeleteFileW(out.c_str());
    return code;
}

// "<format> <width> <height> <depth> <class>" as ImageMagick's identify sees the file.
inline std::string Identify(const std::string& unixPath) {
    std::string out;
    const int code = RunLinuxTool("/usr/bin/identify -format '%m %w %h %z %r' " + unixPath, &out);
    return code == 0 ? Trimmed(out) : "<identify failed: " + out + ">";
}

inline bool Decode(const std::string& unixPath, Image* image) {
    std::string size;
    if (RunLinuxTool("/usr/bin/identify -format '%w %h' " + unixPath, &size) != 0) return false;
    if (std::sscanf(size.c_str(), "%d %d", &image->width, &image->height) != 2) return false;
    if (RunLinuxTool("/usr/bin/convert " + unixPath + " -depth 8 rgb:-", &image->rgb) != 0) return false;
    return image->rgb.size() == static_cast<size_t>(image->width) * image->height * 3;
}

// A 24-bit BMP of the given size whose pixel colour `paint` chooses.
template <class Paint>
std::string MakeBmp(int32_t width, int32_t height, Paint paint) {
    const auto headers = bmp::Headers24(width, height);
    std::string bytes(headers.begin(), headers.end());
    const uint32_t row = bmp::RowBytes24(width);
    for (int32_t y = height - 1; y >= 0; --y) {
        std::string line(row, '\0');
        for (int32_t x = 0; x < width; ++x) {
            const Rgb c = paint(x, y);
            line[3 * x] = static_cast<char>(c.b);
            line[3 * x + 1] = static_cast<char>(c.g);
            line[3 * x + 2] = static_cast<char>(c.r);
        }
        bytes += line;
    }
    return bytes;
}

// A short MP2 file made by ffmpeg (48000 Hz, 2 channels, 192 kbit/s).
inline bool MakeMp2(const SharedFolder& folder, const std::wstring& name, double seconds) {
    const std::string command = "/usr/bin/ffmpeg -v error -f lavfi -i sine=frequency=440:duration=" +
                                std::to_string(seconds) + " -ar 48000 -ac 2 -c:a mp2 -b:a 192k -y " + folder.Unix(name);
    return RunLinuxTool(command) == 0 && testing::FileExists(folder.Windows(name));
}

}  // namespace authoringtest
