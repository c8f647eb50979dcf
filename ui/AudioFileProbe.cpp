#include "ui/AudioFileProbe.h"

#include "forms/Exception.h"
#include "framework/Plug/PlugAutoPtr"
#include "interfaces/I_MediaInfo.h"
#include "ui/FileListModel.h"
#include "ui/FileListText.h"
#include "win/AnsiText.h"
#include "win/Handle.h"

#include <windows.h>

#include <cstring>
#include <limits>

namespace ui {

namespace {

constexpr int64_t kTicksPerSecond = 10000000;
constexpr int32_t kMediaInfoMode = 1;
constexpr DWORD kTagBytes = 128;

}  // namespace

std::optional<int64_t> ProbeAudioDuration(const std::wstring& path) {
    if (path.size() > kMaxPathChars) return std::nullopt;
    PlugPtr<I_MediaInfo> info;
    if (!info.Create("MediaInfo")) throw forms::Exception(u"The component \"MediaInfo\" cannot be created.");
    MediaInfoRecord record;
    std::memset(&record, 0, sizeof record);
    if (info->GetInfo(path.c_str(), &record, kMediaInfoMode) != 0) return std::nullopt;
    const int64_t seconds = record.durationSeconds;
    // A crafted header can claim a length whose tick count leaves the 64-bit range.
    if (seconds > std::numeric_limits<int64_t>::max() / kTicksPerSecond ||
        seconds < std::numeric_limits<int64_t>::min() / kTicksPerSecond)
        return std::nullopt;
    const int64_t duration = seconds * kTicksPerSecond;
    if (duration < kShortestDuration) return std::nullopt;
    return duration;
}

bool ReadId3Title(const std::wstring& path, char (&title)[31]) {
    win::Handle file(::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                   OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return false;
    LARGE_INTEGER size{};
    if (!::GetFileSizeEx(file.Get(), &size) || size.QuadPart < kTagBytes) return false;
    LARGE_INTEGER tagStart{};
    tagStart.QuadPart = size.QuadPart - kTagBytes;
    if (!::SetFilePointerEx(file.Get(), tagStart, nullptr, FILE_BEGIN)) return false;
    uint8_t tail[kTagBytes] = {};
    DWORD got = 0;
    if (!::ReadFile(file.Get(), tail, kTagBytes, &got, nullptr)) return false;
    return ReadId3v1Title(tail, got, title);
}

std::u16string TitleColumnText(const std::wstring& path) {
    char title[31] = {};
    if (!ReadId3Title(path, title) || title[0] == '\0') return kNoTitle;
    const std::wstring wide = win::WideFromAnsi(std::string(title));
    return std::u16string(wide.begin(), wide.end());
}

}  // namespace ui
