// Which texts from the settings file may be handed to the shell: the file is
// written by the program and so writable by the user, and the shell would
// start a program that a text names. Portable: no Windows headers, UTF-16
// text as char16_t.
#pragma once

#include <string>

namespace ui {

// An address that starts with "http://" or "https://" (any case) and holds
// no blank or control character.
bool IsWebAddress(const std::u16string& text);

// An e-mail address with exactly one "@" and none of: blank, control
// character, ':', '/', '\', '?', '&', '%', quotes, angle brackets.
bool IsMailAddress(const std::u16string& text);

}  // namespace ui
