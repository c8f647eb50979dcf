/*
 * Drives an MSXML document through its COM interfaces: it creates and configures the parser, loads
 * bytes, edits the tree and writes it back as UTF-8. Create has to succeed before Parse or Reset
 * can do anything, since both work on the one document pointer it sets. The free functions below
 * take plain nodes instead, walk children and siblings, and make new nodes through the document
 * they are given. White space is kept as text nodes, and the code that appends elements relies on
 * this to keep the indentation in order.
 */
#include "outside/settings-xml/xmldom/XmlDocument.h"

#include "outside/settings-xml/xmldom/ComValues.h"
#include "win/AnsiText.h"

#include <oleauto.h>

#include <cstring>

namespace xmldom {

namespace {

// MinGW's headers declare these without defining them.
const CLSID kClsidDomDocument60 = {0x88d96a05, 0xf192, 0x11d4, {0xa6, 0x5f, 0x00, 0x40, 0x96, 0x32, 0x51, 0xe5}};
const IID kIidXmlDomDocument2 = {0x2933bf95, 0x7b36, 0x11d2, {0xb2, 0x0e, 0x00, 0xc0, 0x4f, 0x98, 0x3e, 0x60}};

// Our documents are a few levels deep.
constexpr LONG kMaxElementDepth = 64;

// A failed call leaves NODE_INVALID, which none of the comparisons in this code matches.
DOMNodeType TypeOf(IXMLDOMNode* node) {
    DOMNodeType type = NODE_INVALID;
    node->get_nodeType(&type);
    return type;
}

std::wstring NameOf(IXMLDOMNode* node) {
    Bstr name;
    node->get_nodeName(name.Receive());
    return name.Text();
}

// A text node with no characters also counts as white space.
bool IsWhiteSpaceText(IXMLDOMNode* node) {
    if (TypeOf(node) != NODE_TEXT) return false;
    Variant value;
    node->get_nodeValue(value.Receive());
    for (wchar_t c : value.Text())
        if (c != L' ' && c != L'\t' && c != L'\r' && c != L'\n') return false;
    return true;
}

bool SetProperty(IXMLDOMDocument2* doc, const wchar_t* name, Variant& value) {
    Bstr property(name);
    return SUCCEEDED(doc->setProperty(property.Get(), value.Get()));
}

// The returned pointer is built from the raw one and takes a reference of its own; the local one
// gives its reference back on return.
ComPtr<IXMLDOMNode> TextNode(IXMLDOMDocument* doc, const std::wstring& text) {
    Bstr data(text);
    ComPtr<IXMLDOMText> node;
    if (FAILED(doc->createTextNode(data.Get(), &node)) || !node) return nullptr;
    return ComPtr<IXMLDOMNode>(node.Get());
}

// Takes the first child again after each removal, because a removed node no longer has a sibling
// to go on from.
bool RemoveChildren(IXMLDOMNode* parent) {
    ComPtr<IXMLDOMNode> child;
    while (SUCCEEDED(parent->get_firstChild(&child)) && child) {
        ComPtr<IXMLDOMNode> removed;
        if (FAILED(parent->removeChild(child.Get(), &removed))) return false;
        child.Reset();
    }
    return true;
}

bool Append(IXMLDOMNode* parent, IXMLDOMNode* child) {
    ComPtr<IXMLDOMNode> added;
    return SUCCEEDED(parent->appendChild(child, &added));
}

bool InsertBefore(IXMLDOMNode* parent, IXMLDOMNode* child, IXMLDOMNode* before) {
    Variant reference;
    reference.Get().vt = VT_UNKNOWN;
    reference.Get().punkVal = before;
    before->AddRef();  // the variant releases it when it is cleared
    ComPtr<IXMLDOMNode> added;
    return SUCCEEDED(parent->insertBefore(child, reference.Get(), &added));
}

// Lone LF becomes CR LF; the parser turns both back into LF, so no text changes.
std::wstring WithCrLf(const std::wstring& text) {
    std::wstring out;
    out.reserve(text.size() + text.size() / 16);
    for (size_t i = 0; i < text.size(); ++i) {
        // A CR LF pair already in the text passes unchanged: a, LF, b, CR, LF becomes a, CR, LF,
        // b, CR, LF.
        if (text[i] == L'\n' && (i == 0 || text[i - 1] != L'\r')) out += L'\r';
        out += text[i];
    }
    return out;
}

// Whether bytes hold a document type declaration, in a single-byte or UTF-8
// form or in UTF-16 of either byte order.
bool HoldsDocumentType(const std::string& bytes) {
    // XML accepts this keyword in upper case only, so an exact search is enough. It looks at raw
    // bytes, not at structure, and therefore also refuses a document that merely mentions the
    // keyword in a comment or a CDATA section.
    const std::string declaration = "<!DOCTYPE";
    std::string little, big;
    for (char c : declaration) {
        little += c;
        little += '\0';
        big += '\0';
        big += c;
    }
    return bytes.find(declaration) != std::string::npos || bytes.find(little) != std::string::npos ||
           bytes.find(big) != std::string::npos;
}

}  // namespace

bool Document::Create() {
    // The old document goes first and the new one is stored only once it is configured, so after a
    // failure IsCreated answers false.
    doc_.Reset();
    ComPtr<IXMLDOMDocument2> doc;
    if (FAILED(::CoCreateInstance(kClsidDomDocument60, nullptr, CLSCTX_INPROC_SERVER, kIidXmlDomDocument2,
                                  reinterpret_cast<void**>(doc.GetAddressOf()))) ||
        !doc)
        return false;
    doc->put_async(VARIANT_FALSE);
    // These settings act on later loads, so they must be made before Parse. Without preserved
    // white space the parser would drop the indentation that AppendElement looks for.
    doc->put_preserveWhiteSpace(VARIANT_TRUE);
    doc->put_validateOnParse(VARIANT_FALSE);
    doc->put_resolveExternals(VARIANT_FALSE);
    // ProhibitDTD is MSXML 6's default, set so that no build can differ; the
    // depth bounds the parser's recursion. Parsers that do not know them go on.
    Variant yes, depth;
    Variant::MakeBool(yes, true);
    Variant::MakeInt(depth, kMaxElementDepth);
    SetProperty(doc.Get(), L"ProhibitDTD", yes);
    SetProperty(doc.Get(), L"MaxElementDepth", depth);
    doc_ = doc;
    return true;
}

bool Document::Parse(const std::string& bytes) {
    if (!doc_) return false;
    // None of our documents has a DTD. Refusing them here keeps entity
    // expansion and external entities out even where the parser does not
    // honour ProhibitDTD (Wine's MSXML does not).
    if (bytes.empty() || HoldsDocumentType(bytes)) {
        Clear();
        return false;
    }
    // The parser gets a byte array rather than a BSTR, so that it works out the encoding from the
    // bytes itself.
    SAFEARRAY* array = ::SafeArrayCreateVector(VT_UI1, 0, static_cast<ULONG>(bytes.size()));
    void* data = nullptr;
    if (array == nullptr || FAILED(::SafeArrayAccessData(array, &data))) {
        if (array) ::SafeArrayDestroy(array);
        Clear();
        return false;
    }
    memcpy(data, bytes.data(), bytes.size());
    ::SafeArrayUnaccessData(array);
    Variant source;
    source.Get().vt = VT_ARRAY | VT_UI1;
    source.Get().parray = array;  // freed with the variant
    VARIANT_BOOL parsed = VARIANT_FALSE;
    ComPtr<IXMLDOMDocumentType> type;
    // load answers S_FALSE, which SUCCEEDED would accept, when the text is not well formed; hence
    // the comparison with S_OK. get_doctype likewise answers S_OK only when there is a document
    // type, which makes it a second check behind the byte search.
    if (doc_->load(source.Get(), &parsed) == S_OK && parsed == VARIANT_TRUE && Root() &&
        doc_->get_doctype(&type) != S_OK)
        return true;
    Clear();
    return false;
}

// Top-level comments and processing instructions go too, not just the root element.
bool Document::Clear() { return doc_ && RemoveChildren(doc_.Get()); }

bool Document::Reset(const std::wstring& rootName) {
    if (!Clear()) return false;
    Bstr name(rootName);
    ComPtr<IXMLDOMElement> root;
    if (FAILED(doc_->createElement(name.Get(), &root)) || !root) return false;
    return SUCCEEDED(doc_->putref_documentElement(root.Get()));
}

ComPtr<IXMLDOMElement> Document::Root() const {
    ComPtr<IXMLDOMElement> root;
    if (doc_) doc_->get_documentElement(&root);
    return root;
}

std::string Document::ToUtf8() const {
    // The text is built in UTF-16 and converted once at the end; without a document the result is
    // this declaration alone.
    std::wstring text = L"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n";
    if (doc_) {
        ComPtr<IXMLDOMNode> node;
        doc_->get_firstChild(&node);
        while (node) {
            // The parser keeps the XML declaration as a processing instruction named xml. Writing
            // it out would give a second declaration, perhaps naming an encoding other than UTF-8.
            const bool declaration = TypeOf(node.Get()) == NODE_PROCESSING_INSTRUCTION && NameOf(node.Get()) == L"xml";
            if (!declaration) {
                Bstr xml;
                node->get_xml(xml.Receive());
                text += xml.Text();
                text += L"\r\n";
            }
            ComPtr<IXMLDOMNode> next;
            node->get_nextSibling(&next);
            node = next;
        }
    }
    return win::AnsiFromWide(WithCrLf(text), CP_UTF8);
}

// The search begins after node, so passing each result back in visits the matching siblings one by
// one.
ComPtr<IXMLDOMNode> NextSiblingElement(IXMLDOMNode* node, const std::wstring& name) {
    ComPtr<IXMLDOMNode> current;
    if (node == nullptr || FAILED(node->get_nextSibling(&current))) return nullptr;
    while (current) {
        if (TypeOf(current.Get()) == NODE_ELEMENT && (name.empty() || NameOf(current.Get()) == name)) return current;
        ComPtr<IXMLDOMNode> next;
        current->get_nextSibling(&next);
        current = next;
    }
    return nullptr;
}

ComPtr<IXMLDOMNode> FirstChildElement(IXMLDOMNode* parent, const std::wstring& name) {
    ComPtr<IXMLDOMNode> first;
    if (parent == nullptr || FAILED(parent->get_firstChild(&first)) || !first) return nullptr;
    if (TypeOf(first.Get()) == NODE_ELEMENT && (name.empty() || NameOf(first.Get()) == name)) return first;
    // The first child itself did not match, and the sibling search leaves out the node it starts
    // from, so no child is missed or tested twice.
    return NextSiblingElement(first.Get(), name);
}

// For an element with the text x, a child element holding y and a CDATA section z the result is
// xz. A null element gives empty text.
std::wstring OwnText(IXMLDOMNode* element) {
    std::wstring text;
    ComPtr<IXMLDOMNode> child;
    if (element) element->get_firstChild(&child);
    while (child) {
        const DOMNodeType type = TypeOf(child.Get());
        if (type == NODE_TEXT || type == NODE_CDATA_SECTION) {
            Variant value;
            child->get_nodeValue(value.Receive());
            text += value.Text();
        }
        ComPtr<IXMLDOMNode> next;
        child->get_nextSibling(&next);
        child = next;
    }
    return text;
}

bool ReplaceContent(IXMLDOMDocument* doc, IXMLDOMNode* element, const std::wstring& text) {
    if (!RemoveChildren(element)) return false;
    // Empty text leaves the element with no child at all rather than with an empty text node.
    if (text.empty()) return true;
    ComPtr<IXMLDOMNode> node = TextNode(doc, text);
    return node && Append(element, node.Get());
}

ComPtr<IXMLDOMNode> AppendElement(IXMLDOMDocument* doc, IXMLDOMNode* parent, const std::wstring& name, int depth) {
    Bstr tag(name);
    ComPtr<IXMLDOMElement> element;
    if (FAILED(doc->createElement(tag.Get(), &element)) || !element) return nullptr;
    ComPtr<IXMLDOMNode> node(element.Get());

    // Children stand one level deeper than their parent: under the root (depth 0) the line starts
    // with two blanks, at depth 1 with four.
    const std::wstring lineStart = L"\r\n" + std::wstring(2 * (depth + 1), L' ');
    ComPtr<IXMLDOMNode> indent = TextNode(doc, lineStart);
    ComPtr<IXMLDOMNode> last;
    parent->get_lastChild(&last);
    bool placed = false;
    if (last && IsWhiteSpaceText(last.Get())) {
        // The parent's closing tag already starts a line: the new line goes before it.
        placed = indent && InsertBefore(parent, indent.Get(), last.Get()) && InsertBefore(parent, node.Get(), last.Get());
    } else {
        // Nothing here ends in white space yet, so the parent's closing tag gets a line too. An
        // empty root that receives a and then b holds: line with two blanks, a, bare line; then
        // line with two blanks, a, line with two blanks, b, bare line.
        ComPtr<IXMLDOMNode> closing = TextNode(doc, L"\r\n" + std::wstring(2 * depth, L' '));
        placed = indent && closing && Append(parent, indent.Get()) && Append(parent, node.Get()) &&
                 Append(parent, closing.Get());
    }
    return placed ? node : nullptr;
}

bool AttributeValue(IXMLDOMNode* element, const std::wstring& name, std::wstring* value) {
    ComPtr<IXMLDOMNamedNodeMap> attributes;
    if (element == nullptr || FAILED(element->get_attributes(&attributes)) || !attributes) return false;
    Bstr attributeName(name);
    ComPtr<IXMLDOMNode> attribute;
    // A missing attribute gives S_FALSE, a success code, so only S_OK counts as found. On a false
    // result *value is left as it was.
    if (attributes->getNamedItem(attributeName.Get(), &attribute) != S_OK || !attribute) return false;
    Variant text;
    attribute->get_nodeValue(text.Receive());
    *value = text.Text();
    return true;
}

}  // namespace xmldom
