#include "ui/WorkFolderNames.h"

namespace ui {

bool IsLeftoverWorkFile(const std::u16string& name) {
    if (name.size() < 4) return false;
    std::u16string ext = name.substr(name.size() - 4);
    for (char16_t& c : ext)
        if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
    return ext == u".mp2" || ext == u".wav";
}

}  // namespace ui
