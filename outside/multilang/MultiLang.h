// MultiLang: the texts of one language file, by key, on MSXML 6.
//
// Language file (UTF-8 or UTF-16 XML; the root element's name is free):
//
//     <?xml version="1.0" encoding="UTF-8"?>
//     <Language name="English">
//       <text key="Information">Information</text>
//       <text key="BurnItem">Items: </text>
//     </Language>
//
// - Each <text> child of the root holds the text of the key in its "key"
//   attribute, exactly as it stands between the tags: blanks at either end
//   count, since callers append numbers and paths to some texts. Character
//   references and CDATA sections may hold any character.
// - When a key occurs twice, the first text counts. Other elements are ignored.
//
// Behaviour: Load reads the whole file into a table and keeps no document;
// a missing, unreadable or damaged file leaves the table empty. GetText never
// answers null: an unknown key, a null key and every key before a successful
// Load give the empty text. A text stays valid until the next Load.
//
// COM: only Load uses COM. On a thread without COM it enters a
// single-threaded apartment for the length of the call and leaves it again;
// a thread with COM is used as it is.
#pragma once

#include "interfaces/I_MultiLang.h"

#include <windows.h>

#include <map>
#include <string>

namespace multilang {

class MultiLang final : public I_MultiLang {
public:
    MultiLang() = default;
    MultiLang(const MultiLang&) = delete;
    MultiLang& operator=(const MultiLang&) = delete;

    bool __stdcall InitInstance() override { return true; }
    int32_t __stdcall AddRef() override;
    void __stdcall Release() override;

    // True when language files can be read on this thread (COM and MSXML 6).
    bool __stdcall SelfTest() override;
    bool __stdcall Load(const wchar_t* path) override;
    const wchar_t* __stdcall GetText(const wchar_t* key) override;

private:
    ~MultiLang() = default;

    std::map<std::wstring, std::wstring> texts_;
    LONG refs_ = 1;
};

}  // namespace multilang
