/*
 * Keeps settings as elements of an XML document in memory and writes them back to a file on
 * request. Reads and writes of a key meet in FindKey, which joins the current node's path with the
 * parts of the key and walks down from the root; only the setters let it add elements. SelectNode
 * changes just that stored path, never the document. Changes reach the disk only through Save,
 * which writes to the path last given to ReadDocument. InitInstance has to succeed before the
 * other calls, as it creates the document.
 */
#include "SaveOptionXml.h"

#include "outside/settings-xml/SettingsText.h"
#include "framework/ModuleFolder.h"
#include "framework/PlugRegistry.h"
#include "outside/settings-xml/xmldom/FileBytes.h"

#include <new>

namespace settingsxml {

namespace {

constexpr wchar_t kRootName[] = L"Settings";
constexpr size_t kMaxFileBytes = 16u << 20;

// ToU16 and ToWide copy unit by unit without decoding, which is right only while both types hold
// UTF-16.
static_assert(sizeof(wchar_t) == sizeof(char16_t), "UTF-16 wide characters");

std::u16string ToU16(const wchar_t* text) {
    std::u16string out;
    for (; *text; ++text) out += static_cast<char16_t>(*text);
    return out;
}

std::wstring ToWide(const std::u16string& text) { return std::wstring(text.begin(), text.end()); }

}  // namespace

// COM has to be usable before the document object is created. The result of ReadDocument is
// ignored on purpose: a missing or broken option.xml leaves an empty document, and only a missing
// root makes the start fail.
bool SaveOptionXml::InitInstance() {
    if (!com_.Usable() || !doc_.Create()) return false;
    ReadDocument(ModuleFolder() + L"sys\\option.xml");
    return doc_.Root() != nullptr;
}

int32_t SaveOptionXml::AddRef() { return ::InterlockedIncrement(&refs_); }

// The count starts at 1 for the creator, so a Release without an earlier AddRef already deletes
// the instance.
void SaveOptionXml::Release() {
    if (::InterlockedDecrement(&refs_) == 0) delete this;
}

bool SaveOptionXml::SelfTest() { return doc_.IsCreated() && doc_.Root() != nullptr; }

bool SaveOptionXml::ReadDocument(const std::wstring& path) {
    // Set even when reading fails, so that a later Save creates the file there.
    path_ = path;
    // The marks are lengths of nodePath_, so the two are cleared together.
    nodePath_.clear();
    nodeMarks_.clear();
    std::string bytes;
    if (xmldom::ReadFileBytes(path, kMaxFileBytes, &bytes) && doc_.Parse(bytes)) return true;
    doc_.Reset(kRootName);
    return false;
}

bool SaveOptionXml::Load(const wchar_t* path) {
    if (path == nullptr || *path == L'\0') return false;
    return ReadDocument(path);
}

bool SaveOptionXml::Save() {
    if (path_.empty() || !doc_.Root()) return false;
    return xmldom::ReplaceFileContents(path_, doc_.ToUtf8());
}

xmldom::ComPtr<IXMLDOMNode> SaveOptionXml::FindKey(const wchar_t* key, bool create) {
    if (key == nullptr) return nullptr;
    const std::vector<std::u16string> keyNames = SplitKey(ToU16(key));
    if (keyNames.empty()) return nullptr;
    // With the current node "Section", the key "Group\value" gives Section, Group, value. The root
    // is not part of the list, which is why its name does not matter.
    std::vector<std::wstring> names = nodePath_;
    for (const std::u16string& name : keyNames) names.push_back(ToWide(name));

    xmldom::ComPtr<IXMLDOMElement> root = doc_.Root();
    xmldom::ComPtr<IXMLDOMNode> node(root.Get());
    int depth = 0;
    for (const std::wstring& name : names) {
        // Reached with null when the level above was absent, or could not be added.
        if (!node) return nullptr;
        xmldom::ComPtr<IXMLDOMNode> child = xmldom::FirstChildElement(node.Get(), name);
        if (!child && create) child = xmldom::AppendElement(doc_.Get(), node.Get(), name, depth);
        node = child;
        ++depth;
    }
    return node;
}

const wchar_t* SaveOptionXml::GetString(const wchar_t* key) {
    xmldom::ComPtr<IXMLDOMNode> element = FindKey(key, false);
    text_ = element ? xmldom::OwnText(element.Get()) : std::wstring();
    return text_.c_str();
}

// On failure *value is left untouched, so a caller can put its default there beforehand.
bool SaveOptionXml::GetInt(const wchar_t* key, int32_t* value) {
    if (value == nullptr) return false;
    xmldom::ComPtr<IXMLDOMNode> element = FindKey(key, false);
    if (!element) return false;
    const std::wstring text = xmldom::OwnText(element.Get());
    return ParseInt32(std::u16string(text.begin(), text.end()), value);
}

bool SaveOptionXml::SetInt(const wchar_t* key, int32_t value) {
    return SetString(key, ToWide(FormatInt32(value)).c_str());
}

bool SaveOptionXml::SetString(const wchar_t* key, const wchar_t* text) {
    // Checked before FindKey, so a refused text leaves no new empty elements behind.
    if (text == nullptr || !IsXmlText(ToU16(text))) return false;
    xmldom::ComPtr<IXMLDOMNode> element = FindKey(key, true);
    return element && xmldom::ReplaceContent(doc_.Get(), element.Get(), text);
}

// An enter stores one mark however many names it adds: from length 1, entering "A\B" marks 1 and
// grows the path to 3, and one leave cuts it back to 1. An enter that answers false stores no mark
// and must not be paired with a leave.
bool SaveOptionXml::SelectNode(bool enter, const wchar_t* name) {
    if (!enter) {
        if (nodeMarks_.empty()) return false;
        nodePath_.resize(nodeMarks_.back());
        nodeMarks_.pop_back();
        return true;
    }
    if (name == nullptr) return false;
    const std::vector<std::u16string> names = SplitKey(ToU16(name));
    if (names.empty()) return false;
    nodeMarks_.push_back(nodePath_.size());
    for (const std::u16string& part : names) nodePath_.push_back(ToWide(part));
    return true;
}

}  // namespace settingsxml

namespace {

// Gives null instead of throwing when memory runs out.
I_Plug* CreateSaveOptionXml() { return new (std::nothrow) settingsxml::SaveOptionXml; }

PlugStandard::AutoReg s_reg("SaveOptionXml", &CreateSaveOptionXml);

}  // namespace
