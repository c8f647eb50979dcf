#include "ui/Translation.h"

#include "forms/Exception.h"
#include "ui/AppPaths.h"

namespace ui {

Translation::Translation() {
    // A missing component is reported by the application's exception box
    // rather than by ending the program at its first use.
    if (!lang_.Create("MultiLang")) throw forms::Exception(u"The component \"MultiLang\" cannot be created.");
    lang_->Load(LanguageFile().c_str());
}

std::wstring Translation::Text(const wchar_t* key) {
    const wchar_t* text = lang_->GetText(key);
    return text ? std::wstring(text) : std::wstring();
}

}  // namespace ui
