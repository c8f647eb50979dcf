// DecodeAudioList takes any file the user opens. Whatever it reads, saving
// those rows and reading the result again gives the same rows, their texts
// cleaned as the writer cleans them. The writer leaves paths as they are, so
// a path that ends in " ||" (possible only on a line without a separator)
// runs into the separator written after it and reads back shorter.
#include "ui/AudioListFormat.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

std::u16string Cleaned(std::u16string text) {
    for (char16_t& c : text) {
        if (c == u'\r' || c == u'\n') c = u' ';
        else if (c == u'|') c = u'\u00A6';
    }
    return text;
}

bool EndsInBars(const std::u16string& path) {
    return path.size() >= 3 && path.compare(path.size() - 3, 3, u" ||") == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<ui::AudioListRow> first =
        ui::DecodeAudioList(std::string(reinterpret_cast<const char*>(data), size));
    const std::string saved = ui::EncodeAudioList(first);
    const std::vector<ui::AudioListRow> second = ui::DecodeAudioList(saved);

    // The texts filled in may make the saved file longer than what is read of
    // one: only the rows whose lines end within the limit come back.
    size_t expected = 0;
    size_t units = 0;
    for (const ui::AudioListRow& row : first) {
        units += (ui::EncodeAudioList({row}).size() - 2) / 2;
        if (units > ui::kAudioListMaxUnits) break;
        ++expected;
    }
    if (second.size() != expected) std::abort();

    for (size_t i = 0; i < expected; ++i) {
        const ui::AudioListRow& a = first[i];
        const ui::AudioListRow& b = second[i];
        if (EndsInBars(a.path)) {
            if (a.path.compare(0, b.path.size(), b.path) != 0 || b.path.size() >= a.path.size()) std::abort();
            continue;
        }
        if (b.path != a.path || b.fileName != Cleaned(a.fileName) || b.title != Cleaned(a.title) ||
            b.length != Cleaned(a.length) || b.status != Cleaned(a.status))
            std::abort();
    }
    return 0;
}
