// The texts of the file list and the size estimate: lengths as hh:mm:ss, the
// ID3v1 title, audio file names and paths. Portable: no Windows headers,
// UTF-16 text as char16_t.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace ui {

// The longest path the job's task record can carry.
constexpr size_t kMaxPathChars = 259;

// A length as the list shows it: "hh:mm:ss", the hours in full from 100 on
// (3725 -> "01:02:05", 360000 -> "100:00:00"). Negative counts as 0.
std::u16string DurationText(int64_t seconds);

// Reads a length shown by DurationText back: one to nine digits of hours,
// ":", two digits of minutes, ":", two digits of seconds and nothing else.
// Minutes or seconds above 59 are never written, so such a text is not a
// length. Anything that is not a length gives 0.
int64_t DurationSeconds(const std::u16string& text);

// The bytes the output takes for `totalSeconds` of audio at `kbps` kbit/s
// (1 kbit = 1024 bits), saturating at the largest int64_t. 0 for a rate or a
// length that is not positive.
int64_t EstimateOutputBytes(int64_t totalSeconds, int32_t kbps);

// The playing time an estimate stands for at `kbps`, as "hh:mm:ss" (hours in
// full from 100 on). A rate that is not positive or a negative estimate shows
// "00:00:00".
std::u16string TotalTimeText(int64_t estimateBytes, int32_t kbps);

// The ID3v1 title from the last `size` bytes of a file (only the last 128 are
// looked at): true and the title, NUL-terminated, when they begin with "TAG"
// in any case; false (title untouched) when they do not or size < 128.
bool ReadId3v1Title(const uint8_t* tail, size_t size, char (&title)[31]);

// A name ending in ".mp3", ".mp2", ".wma" or ".wav", whatever the case.
bool IsAudioFileName(const std::u16string& name);

// The text after the last backslash; the whole path when it has none.
std::u16string FileNameOf(const std::u16string& path);

// A row's title on the disc menu: its title column, unless that shows the
// mark of a file without a title ("--------" exactly); then the file name up
// to its last "." (a name without one whole). Any other title column, even an
// empty one, is used as it is.
std::u16string TrackTitle(const std::u16string& titleColumn, const std::u16string& fileName);

// folder "\" name, with one backslash between them even when folder ends in one.
std::u16string JoinPath(const std::u16string& folder, const std::u16string& name);

}  // namespace ui
