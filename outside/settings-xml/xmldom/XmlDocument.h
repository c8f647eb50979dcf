// A thin layer over an MSXML 6 document: creation with safe parser settings,
// parsing bytes, writing UTF-8, and the few element operations the settings
// and translation components need. Elements are found by walking child nodes,
// never by XPath, so that no key text can change what a query means.
//
// Needs COM on the calling thread (ComApartment); use a document only on the
// thread that created it.
#pragma once

#include <msxml2.h>
#include <windows.h>
#include <wrl/client.h>

#include <string>

namespace xmldom {

using Microsoft::WRL::ComPtr;

class Document {
public:
    Document() = default;
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;

    // Creates the MSXML 6 document: synchronous, white space kept as it
    // stands, no DTD, no external resources, no validation. False when COM
    // or MSXML 6 is not available.
    bool Create();
    bool IsCreated() const { return doc_ != nullptr; }

    // Replaces the content with the document held in bytes; the parser takes
    // the encoding from the byte order mark or the declaration (UTF-8 when
    // there is neither). False, leaving the document without content, when
    // the bytes are not a well-formed document or hold a document type
    // declaration (a DTD, refused with its entities).
    bool Parse(const std::string& bytes);

    // Replaces the content with one empty element named rootName.
    bool Reset(const std::wstring& rootName);

    // The root element, or null when the document has no content.
    ComPtr<IXMLDOMElement> Root() const;

    // The document as UTF-8 bytes: our declaration, then every top-level node
    // but the parsed declaration, with CR LF line ends.
    std::string ToUtf8() const;

    IXMLDOMDocument2* Get() const { return doc_.Get(); }

private:
    // Removes every node; false when there is no document.
    bool Clear();

    ComPtr<IXMLDOMDocument2> doc_;
};

// The first child element of parent, or of all later siblings of node, whose
// name equals name; an empty name matches every element. Null when none.
ComPtr<IXMLDOMNode> FirstChildElement(IXMLDOMNode* parent, const std::wstring& name);
ComPtr<IXMLDOMNode> NextSiblingElement(IXMLDOMNode* node, const std::wstring& name);

// The element's own text: its text and CDATA children joined, exactly as they
// stand (the text of nested elements is not part of it).
std::wstring OwnText(IXMLDOMNode* element);

// Replaces the whole content of element with one text node.
bool ReplaceContent(IXMLDOMDocument* doc, IXMLDOMNode* element, const std::wstring& text);

// Appends a new element named name to parent, which lies depth levels below
// the root (the root is 0), indented two blanks per level on a line of its
// own, so that a document that grows stays readable. Null on failure.
ComPtr<IXMLDOMNode> AppendElement(IXMLDOMDocument* doc, IXMLDOMNode* parent, const std::wstring& name, int depth);

// The value of the attribute name of element; false when it has none.
bool AttributeValue(IXMLDOMNode* element, const std::wstring& name, std::wstring* value);

}  // namespace xmldom
