// The ".AudioList" file, in which the file list is saved and from which it is
// loaded: UTF-16LE after the byte order mark FF FE, one line per row, each
// field followed by " || " (the last one too), then CR LF. Portable: no
// Windows headers, UTF-16 text as char16_t.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace ui {

// The most UTF-16 units of a list file that are read; what follows is not.
constexpr size_t kAudioListMaxUnits = 262143;

// One saved row: the audio file's path and the texts the list shows for it.
struct AudioListRow {
    std::u16string path;
    std::u16string fileName, title, length, status;
};

// The bytes of a list file holding `rows`, byte order mark first, no NUL at
// the end. In the four texts (not the path) CR and LF become a blank and "|"
// becomes U+00A6, so that no text can break a line or a field.
std::string EncodeAudioList(const std::vector<AudioListRow>& rows);

// The rows of a list file. The first two bytes are passed over whatever they
// are; at most kAudioListMaxUnits units after them are read, up to the first
// NUL. Reading stops at the first line of two units or fewer and at text
// without a CR LF after it. A row whose texts are missing gets what the list
// shows for a file that was not looked into: its file name, "--------",
// "00:00:00" and "Ready". Never throws on any input (other than bad_alloc).
std::vector<AudioListRow> DecodeAudioList(const std::string& bytes);

// `path` with ".AudioList" appended unless it already ends in exactly that.
std::u16string WithAudioListExtension(const std::u16string& path);

}  // namespace ui
