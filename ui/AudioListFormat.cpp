#include "ui/AudioListFormat.h"

#include "ui/FileListModel.h"
#include "ui/FileListText.h"

#include <algorithm>
#include <iterator>
#include <string_view>

namespace ui {

namespace {

constexpr std::u16string_view kSeparator = u" || ";
constexpr std::u16string_view kLineEnd = u"\r\n";

void AppendUnit(std::string& out, char16_t unit) {
    out.push_back(static_cast<char>(unit & 0xFF));
    out.push_back(static_cast<char>(unit >> 8));
}

void AppendField(std::string& out, std::u16string_view text, bool sanitize) {
    for (char16_t unit : text) {
        if (sanitize) {
            if (unit == u'\r' || unit == u'\n') unit = u' ';
            else if (unit == u'|') unit = u'\u00A6';
        }
        AppendUnit(out, unit);
    }
    for (char16_t unit : kSeparator) AppendUnit(out, unit);
}

AudioListRow ReadLine(std::u16string_view line) {
    AudioListRow row;
    const size_t first = line.find(kSeparator);
    row.path = std::u16string(line.substr(0, first));
    std::u16string* const fields[] = {&row.fileName, &row.title, &row.length, &row.status};
    size_t got = 0;
    if (first != std::u16string_view::npos) {
        size_t pos = first + kSeparator.size();
        while (got < std::size(fields)) {
            const size_t next = line.find(kSeparator, pos);
            if (next == std::u16string_view::npos || next == pos) break;
            fields[got++]->assign(line.substr(pos, next - pos));
            pos = next + kSeparator.size();
        }
    }
    // What the add commands show for a file they have not looked into.
    if (got < 1) row.fileName = FileNameOf(row.path);
    if (got < 2) row.title = kNoTitle;
    if (got < 3) row.length = u"00:00:00";
    if (got < 4) row.status = u"Ready";
    return row;
}

}  // namespace

std::string EncodeAudioList(const std::vector<AudioListRow>& rows) {
    std::string out("\xFF\xFE", 2);
    for (const AudioListRow& row : rows) {
        AppendField(out, row.path, false);
        AppendField(out, row.fileName, true);
        AppendField(out, row.title, true);
        AppendField(out, row.length, true);
        AppendField(out, row.status, true);
        for (char16_t unit : kLineEnd) AppendUnit(out, unit);
    }
    return out;
}

std::vector<AudioListRow> DecodeAudioList(const std::string& bytes) {
    std::vector<AudioListRow> rows;
    if (bytes.size() < 2) return rows;
    const size_t units = std::min((bytes.size() - 2) / 2, kAudioListMaxUnits);
    std::u16string text;
    text.reserve(units);
    for (size_t i = 0; i < units; ++i) {
        const auto lo = static_cast<unsigned char>(bytes[2 + 2 * i]);
        const auto hi = static_cast<unsigned char>(bytes[3 + 2 * i]);
        const char16_t unit = static_cast<char16_t>(lo | (hi << 8));
        if (unit == 0) break;
        text.push_back(unit);
    }
    const std::u16string_view all(text);
    size_t pos = 0;
    for (;;) {
        const size_t end = all.find(kLineEnd, pos);
        if (end == std::u16string_view::npos) break;
        const std::u16string_view line = all.substr(pos, end - pos);
        if (line.size() <= 2) break;
        rows.push_back(ReadLine(line));
        pos = end + kLineEnd.size();
    }
    return rows;
}

std::u16string WithAudioListExtension(const std::u16string& path) {
    constexpr std::u16string_view kExtension = u".AudioList";
    if (path.size() >= kExtension.size() &&
        std::u16string_view(path).substr(path.size() - kExtension.size()) == kExtension)
        return path;
    return path + std::u16string(kExtension);
}

}  // namespace ui
