/*
 * Fills a map of texts from an XML file and answers lookups from it, as an object registered by
 * name and freed by its own reference count. Load clears the map before any step that can fail, so
 * a failed load does not leave the former language in place. GetText hands out pointers into the
 * map.
 */
#include "MultiLang.h"

#include "framework/PlugRegistry.h"
#include "outside/settings-xml/xmldom/ComApartment.h"
#include "outside/settings-xml/xmldom/FileBytes.h"
#include "outside/settings-xml/xmldom/XmlDocument.h"

#include <new>

namespace multilang {

namespace {

constexpr size_t kMaxFileBytes = 16u << 20;

}  // namespace

int32_t MultiLang::AddRef() { return ::InterlockedIncrement(&refs_); }

void MultiLang::Release() {
    if (::InterlockedDecrement(&refs_) == 0) delete this;
}

bool MultiLang::SelfTest() {
    xmldom::ComApartment com;
    xmldom::Document doc;
    return com.Usable() && doc.Create();
}

bool MultiLang::Load(const wchar_t* path) {
    texts_.clear();
    std::string bytes;
    if (path == nullptr || !xmldom::ReadFileBytes(path, kMaxFileBytes, &bytes)) return false;

    xmldom::ComApartment com;
    if (!com.Usable()) return false;
    xmldom::Document doc;  // released before com leaves the apartment
    if (!doc.Create() || !doc.Parse(bytes)) return false;
    xmldom::ComPtr<IXMLDOMElement> root = doc.Root();
    for (xmldom::ComPtr<IXMLDOMNode> entry = xmldom::FirstChildElement(root.Get(), L"text"); entry;
         entry = xmldom::NextSiblingElement(entry.Get(), L"text")) {
        std::wstring key;
        // emplace does nothing when the key is already in the map, which is how the first text
        // wins.
        if (xmldom::AttributeValue(entry.Get(), L"key", &key)) texts_.emplace(key, xmldom::OwnText(entry.Get()));
    }
    return true;
}

const wchar_t* MultiLang::GetText(const wchar_t* key) {
    if (key == nullptr) return L"";
    const auto found = texts_.find(key);
    return found == texts_.end() ? L"" : found->second.c_str();
}

}  // namespace multilang

namespace {

// With nothrow, a failed allocation of the object gives null instead of an exception.
I_Plug* CreateMultiLang() { return new (std::nothrow) multilang::MultiLang; }

PlugStandard::AutoReg s_reg("MultiLang", &CreateMultiLang);

}  // namespace
