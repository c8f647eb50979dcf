// Walks a folder tree for audio files, in the order the file system lists
// the entries.
#pragma once

#include <functional>
#include <string>

namespace ui {

// Lists `folder`: a subfolder whose attributes are the directory attribute
// alone is scanned the same way at its place in the listing (a read-only,
// hidden, system or archived folder is not entered), and every entry whose
// name ends like an audio file (a folder named so included) is handed to
// `onAudioFile`, which answers false to end the whole scan. `stop` is shared
// by every level of one scan: once set, each level ends. Entries whose full
// path would not fit a conversion task are neither entered nor handed on.
// A folder that cannot be listed gives nothing.
void ScanAudioFolder(const std::wstring& folder, bool& stop,
                     const std::function<bool(const std::wstring& path)>& onAudioFile);

}  // namespace ui
