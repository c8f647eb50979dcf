#include "ui/OutputFolderRules.h"

#include <vector>

namespace ui {

namespace {

bool IsSeparator(char16_t c) { return c == u'\\' || c == u'/'; }

char16_t Lower(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c; }

bool SameIgnoringCase(const std::u16string& a, const std::u16string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
}

// The folder's first component below the drive's root as the file system
// resolves the path: "." and ".." taken out, trailing dots and spaces dropped,
// so that "C:\x\..\DO3Zurarer." is seen as the work root it names.
std::u16string FirstResolvedComponent(const std::u16string& folder) {
    std::vector<std::u16string> parts;
    size_t i = 2;  // after "X:"
    while (i < folder.size()) {
        while (i < folder.size() && IsSeparator(folder[i])) ++i;
        size_t end = i;
        while (end < folder.size() && !IsSeparator(folder[end])) ++end;
        std::u16string part = folder.substr(i, end - i);
        i = end;
        if (part == u"..") {
            if (!parts.empty()) parts.pop_back();
            continue;
        }
        while (!part.empty() && (part.back() == u'.' || part.back() == u' ')) part.pop_back();
        if (!part.empty()) parts.push_back(part);
    }
    return parts.empty() ? std::u16string() : parts.front();
}

}  // namespace

bool IsUsableOutputFolder(const std::u16string& folder) {
    if (folder.size() < 3 || folder.size() > kMaxOutputFolderChars) return false;
    const char16_t letter = Lower(folder[0]);
    if (letter < u'a' || letter > u'z' || folder[1] != u':' || folder[2] != u'\\') return false;
    for (char16_t c : folder)
        if (c == u'*' || c == u'?' || c < 0x20 || c == 0x7F) return false;
    return !SameIgnoringCase(FirstResolvedComponent(folder), kWorkRootName);
}

bool HasRoomFor(bool freeKnown, uint64_t freeBytes, int64_t neededBytes) {
    return !freeKnown || neededBytes <= 0 || freeBytes >= static_cast<uint64_t>(neededBytes);
}

}  // namespace ui
