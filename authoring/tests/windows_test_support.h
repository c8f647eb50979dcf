// Helpers of the authoring tests under Wine: folders whose files the Linux
// judges read, pictures decoded by ImageMagick, MP2 files made by ffmpeg.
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
#include "testing/linux_tool.h"

namespace authoringtest {

// A fresh temporary folder, deleted at the end, whose files the Linux
// programs that judge the results open by their Unix paths.
class SharedFolder {
public:
    SharedFolder() : windows_(testing::MakeTempFolder(L"vobsmith")) {
        if (!windows_.empty()) windows_.pop_back();  // the component takes folders without a trailing backslash
    }
    ~SharedFolder() {
        if (!windows_.empty()) testing::DeleteFolderTree(windows_);
    }
    SharedFolder(const SharedFolder&) = delete;
    SharedFolder& operator=(const SharedFolder&) = delete;

    const std::wstring& Windows() const { return windows_; }
    // Names below the folder may use either slash.
    std::wstring Windows(std::wstring name) const {
        for (wchar_t& c : name)
            if (c == L'/') c = L'\\';
        return windows_ + L"\\" + name;
    }
    std::string Unix(const std::wstring& name) const { return testing::UnixPath(Windows(name)); }

private:
    std::wstring windows_;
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

constexpr unsigned kToolTimeoutMs = 60000;

// "<format> <width> <height> <depth> <class> <colour space>" as ImageMagick's identify sees the file.
inline std::string Identify(const std::string& unixPath) {
    std::string out;
    const int code = testing::RunLinuxCommand({"/usr/bin/identify", "-format", "%m %w %h %z %r", unixPath}, kToolTimeoutMs, &out);
    return code == 0 ? Trimmed(out) : "<identify failed: " + out + ">";
}

inline bool Decode(const std::string& unixPath, Image* image) {
    std::string size;
    if (testing::RunLinuxCommand({"/usr/bin/identify", "-format", "%w %h", unixPath}, kToolTimeoutMs, &size) != 0)
        return false;
    if (std::sscanf(size.c_str(), "%d %d", &image->width, &image->height) != 2) return false;
    if (testing::RunLinuxCommand({"/usr/bin/convert", unixPath, "-depth", "8", "rgb:-"}, kToolTimeoutMs, &image->rgb) != 0)
        return false;
    return image->rgb.size() == static_cast<size_t>(image->width) * image->height * 3;
}

// The number of MPEG audio frames ffprobe counts in a file.
inline int FfprobeFrames(const std::string& unixPath) {
    std::string packets;
    if (testing::RunLinuxCommand({"/usr/bin/ffprobe", "-v", "error", "-count_packets", "-show_entries",
                                  "stream=nb_read_packets", "-of", "csv=p=0", unixPath},
                                 kToolTimeoutMs, &packets) != 0)
        return -1;
    return std::atoi(packets.c_str());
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
    // The file must exist for its Unix path to be known.
    if (!testing::WriteFileBytes(folder.Windows(name), "")) return false;
    const int code = testing::RunLinuxCommand({"/usr/bin/ffmpeg", "-v", "error", "-f", "lavfi", "-i",
                                               "sine=frequency=440:duration=" + std::to_string(seconds), "-ar", "48000",
                                               "-ac", "2", "-c:a", "mp2", "-b:a", "192k", "-y", folder.Unix(name)},
                                              kToolTimeoutMs);
    return code == 0 && testing::ReadFileBytes(folder.Windows(name)).size() > 0;
}

}  // namespace authoringtest
