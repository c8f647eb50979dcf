// Making a language active: its source file replaces the active language
// file default.xml, which the translation component always reads.
#pragma once

#include <cstdint>

namespace forms {
class TForm;
}

namespace ui {

// Makes the language of `index` active (1 Chinese, any other value English).
// The source is copied beside default.xml, checked to be readable by the
// translation component, and then replaces default.xml in one step; on any
// failure the copy is removed, default.xml stays as it was and the
// "noSetLang" box is shown (owned by `owner` for index 1, task-modal without
// an owner otherwise). True when the language file was replaced.
bool SwitchLanguageFile(forms::TForm* owner, int32_t index);

// The file name of the source of `index` in the languages folder.
const wchar_t* LanguageSourceName(int32_t index);

}  // namespace ui
