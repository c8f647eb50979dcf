// What the file list learns of an audio file before it takes it: its playing
// time through the outside component "MediaInfo" and its ID3v1 title.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace ui {

// Files shorter than this (in 100-nanosecond units: 1.2 s, so a reported
// 1 second is too short and 2 seconds are enough) are not taken.
constexpr int64_t kShortestDuration = 12000000;

// The file's playing time in 100-nanosecond units, or nothing when the file
// cannot be taken: "MediaInfo" cannot read it, it is too short, its reported
// length does not fit 64 bits, or its path is longer than a conversion task
// can carry. Throws forms::Exception when the component cannot be created.
std::optional<int64_t> ProbeAudioDuration(const std::wstring& path);

// The ID3v1 title from the last 128 bytes of the file into the caller's
// zeroed 31-byte buffer; false when the file cannot be read or has no tag.
bool ReadId3Title(const std::wstring& path, char (&title)[31]);

// The title column's text for the file: its ID3v1 title through the ANSI
// code page, or "--------" when it has none (or an empty one).
std::u16string TitleColumnText(const std::wstring& path);

}  // namespace ui
