// Text between UTF-16 and the system's ANSI code page, and between the
// library's portable UTF-16 strings and the Windows wide strings.
#pragma once

#include <string>

namespace forms {

// How a control takes its text: Unicode controls keep UTF-16 as it is;
// code-page controls hold their text in the system's ANSI code page, so
// characters outside it are lost (shown as '?').
enum class TextKind { Unicode, CodePage };

// A control kind fixed to one text kind: each control is written once, as a
// class that takes the kind, and named twice (TLabel and TTntLabel, ...).
template <class Base, TextKind Kind>
class TTextKindT : public Base {
public:
    TTextKindT() : Base(Kind) {}
};

// The text as a code-page control keeps it: through the ANSI code page and back.
std::wstring ThroughCodePage(const std::wstring& text);
inline std::wstring AsKind(TextKind kind, const std::wstring& text) {
    return kind == TextKind::CodePage ? ThroughCodePage(text) : text;
}

inline std::wstring ToWide(const std::u16string& text) { return std::wstring(text.begin(), text.end()); }
inline std::u16string ToU16(const std::wstring& text) { return std::u16string(text.begin(), text.end()); }

}  // namespace forms
