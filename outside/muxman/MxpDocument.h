// The block structure of an authoring project file: sections and items that
// open blocks with "{" and "}", key=value properties, bare command lines, and
// items that stand alone as one line. Portable; survives any input.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace mxpdoc {

struct Property {
    std::string key;
    std::string value;
    int line = 0;
};

struct Line {
    std::string text;
    int line = 0;
};

struct Node {
    bool isSection = false;
    std::string name;  // what follows "Section=" or "Item="
    int line = 0;
    std::vector<Property> properties;
    std::vector<Line> commands;   // lines that are neither a property nor an item
    std::vector<Line> leafItems;  // "Item=<name>" lines without a block
    std::vector<Node> children;

    // Keys compare without regard to case ("File" and "file" are one key).
    const Property* Find(std::string_view key) const;
    std::string Value(std::string_view key) const;
    std::vector<const Node*> Children(std::string_view name) const;
    const Node* Child(std::string_view name) const;
};

struct ParseResult {
    bool ok = false;
    Node root;        // its children are the sections
    int errorLine = 0;
    std::string error;
};

constexpr size_t kMaxDepth = 64;

ParseResult Parse(std::string_view text);

bool EqualsIgnoringCase(std::string_view a, std::string_view b);

}  // namespace mxpdoc
