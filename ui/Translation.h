// The translated texts of the user interface, through the outside component
// "MultiLang" on the active language file, for the length of one handler.
#pragma once

#include "framework/Plug/PlugAutoPtr"
#include "interfaces/I_MultiLang.h"

#include <string>

namespace ui {

// One instance of "MultiLang" with the active language file loaded.
class Translation {
public:
    // Throws forms::Exception when the component cannot be created.
    Translation();
    // The text of key (empty for an unknown key), copied.
    std::wstring Text(const wchar_t* key);

private:
    PlugPtr<I_MultiLang> lang_;
};

}  // namespace ui
