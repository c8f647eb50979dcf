// SaveOptionXml: named settings kept in an XML file, on MSXML 6.
//
// Layout of a settings file (UTF-8, CR LF):
//
//     <?xml version="1.0" encoding="UTF-8"?>
//     <Settings>
//       <Choice>0</Choice>
//       <Section>
//         <Group>
//           <value>192</value>
//         </Group>
//       </Section>
//     </Settings>
//
// - Every key is an element below the current node; its value is the
//   element's own text. Numbers are kept as decimal text, so GetInt reads
//   what SetInt wrote and any hand-written decimal text alike.
// - A backslash inside a key separates nested elements: "Group\value" inside
//   the node "Section" is Settings/Section/Group/value. Each part of a key
//   must be an XML name without ':' ("Group", "value", "Choice");
//   other keys read as absent and are not written.
// - SelectNode(true, name) enters the child element name (which may again
//   hold backslashes); SelectNode(false, ...) returns to where the matching
//   enter started. Entering needs no element yet: reading below a missing
//   element finds nothing, writing creates the missing elements.
// - The root element may have any name; a new document gets <Settings>.
//   Elements, comments and attributes the component does not know are kept.
// - When a key names several elements, the first one counts.
//
// Behaviour:
// - A new instance works on ModuleFolder + "sys\option.xml", read at
//   creation; Load switches to another file and back to its root node.
// - A file that is missing, empty, larger than 16 MiB or not well-formed
//   reads as an empty document; the next Save writes the file anew.
// - Save writes the whole document beside the file and renames it over the
//   file, so that a reader never sees half a file; a read-only or locked file
//   stays as it was and Save answers false.
// - GetString gives the empty text for an absent key; the text stays valid
//   until the next call on the instance. SetString and SetInt create the
//   key's element where it is missing and replace its whole content.
//   SetString refuses texts with characters that an XML document cannot
//   hold (control characters other than tab, CR and LF; unpaired
//   surrogates), which would make the file unreadable; CR and CR LF inside a
//   value read back as LF.
//
// COM: the instance needs COM on the thread that creates it, for its whole
// life. A thread without COM gets a single-threaded apartment for as long as
// the instance lives, entered at creation and left at its last Release; a
// thread that already has COM (as the user interface and the conversion host
// have) is used as it is, with the nesting balanced at the last Release. Use
// and release an instance on the thread that created it.
#pragma once

#include "interfaces/I_SaveOptionXml.h"
#include "outside/settings-xml/xmldom/ComApartment.h"
#include "outside/settings-xml/xmldom/XmlDocument.h"

#include <windows.h>

#include <string>
#include <vector>

namespace settingsxml {

class SaveOptionXml final : public I_SaveOptionXml {
public:
    SaveOptionXml() = default;
    SaveOptionXml(const SaveOptionXml&) = delete;
    SaveOptionXml& operator=(const SaveOptionXml&) = delete;

    bool __stdcall InitInstance() override;
    int32_t __stdcall AddRef() override;
    void __stdcall Release() override;

    bool __stdcall SelfTest() override;
    bool __stdcall Load(const wchar_t* path) override;
    bool __stdcall Save() override;
    const wchar_t* __stdcall GetString(const wchar_t* key) override;
    bool __stdcall GetInt(const wchar_t* key, int32_t* value) override;
    bool __stdcall UnusedSlot8() override { return false; }
    bool __stdcall SetInt(const wchar_t* key, int32_t value) override;
    bool __stdcall UnusedSlot10() override { return false; }
    bool __stdcall SetString(const wchar_t* key, const wchar_t* text) override;
    bool __stdcall UnusedSlot12() override { return false; }
    bool __stdcall UnusedSlot13() override { return false; }
    bool __stdcall SelectNode(bool enter, const wchar_t* name) override;

private:
    ~SaveOptionXml() = default;

    // Makes path the file the instance works on and reads it; false when it
    // was not a readable document (the instance then holds an empty one).
    bool ReadDocument(const std::wstring& path);
    // The element of key below the current node; with create, missing
    // elements on the way are added. Null for an invalid key.
    xmldom::ComPtr<IXMLDOMNode> FindKey(const wchar_t* key, bool create);

    // Declared first, so that the document is released before COM is left.
    xmldom::ComApartment com_;
    xmldom::Document doc_;
    std::wstring path_;
    std::vector<std::wstring> nodePath_;  // element names from the root to the current node
    std::vector<size_t> nodeMarks_;       // nodePath_'s length before each enter
    std::wstring text_;                   // the last text handed out by GetString
    LONG refs_ = 1;
};

}  // namespace settingsxml
