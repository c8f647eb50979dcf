/*
 * Turns project text into a tree of nodes in one pass, line by line, and offers caseless lookups
 * on that tree. The parser keeps a stack of open blocks whose bottom is the root, so a stack of
 * size one means no block is open. A section or item line is held as pending until the next
 * non-blank line shows whether it opens a block. The first failure stops the pass, and its line
 * and message go out in the result.
 */
#include "outside/muxman/MxpDocument.h"

namespace mxpdoc {

namespace {

// Folds ASCII letters only and ignores the locale; other bytes compare exactly.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Dropping '\r' lets files with CRLF line ends parse like those with LF. The view returned still
// points into the caller's text.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

struct Pending {
    bool active = false;
    bool isSection = false;
    std::string name;
    int line = 0;
};

class Parser {
public:
    // Serves one run per parser, since the result is moved out at the end. Empty text succeeds
    // with an empty root.
    ParseResult Run(std::string_view text) {
        stack_.push_back(&result_.root);
        int number = 0;
        while (!failed_) {
            const size_t end = text.find('\n');
            ++number;
            Take(Trim(text.substr(0, end)), number);
            if (end == std::string_view::npos) break;
            text.remove_prefix(end + 1);
        }
        // The last line may itself be a pending item or section, with no later line to settle it.
        if (!failed_) FlushPendingAsLeaf();
        if (!failed_ && stack_.size() > 1)
            Fail(stack_.back()->line, "the block of \"" + stack_.back()->name + "\" is not closed");
        result_.ok = !failed_;
        return std::move(result_);
    }

private:
    void Take(std::string_view line, int number) {
        if (line.empty()) return;
        if (line == "{") {
            OpenBlock(number);
            return;
        }
        // This must come before "}" pops the stack, so that a last item without a block lands in
        // the block that holds it.
        FlushPendingAsLeaf();
        if (failed_) return;
        if (line == "}") {
            if (stack_.size() == 1) return Fail(number, "\"}\" closes no block");
            stack_.pop_back();
            return;
        }
        const size_t equals = line.find('=');
        if (equals != std::string_view::npos) {
            const std::string_view key = Trim(line.substr(0, equals));
            const std::string_view value = Trim(line.substr(equals + 1));
            if (EqualsIgnoringCase(key, "Section") || EqualsIgnoringCase(key, "Item")) {
                const bool isSection = EqualsIgnoringCase(key, "Section");
                // Sections are accepted only at the top and items only inside a block; either
                // mismatch fails.
                if (isSection != (stack_.size() == 1))
                    return Fail(number, isSection ? "a section inside a block" : "an item outside any section");
                if (value.empty()) return Fail(number, "a block without a name");
                pending_ = {true, isSection, std::string(value), number};
                return;
            }
            if (stack_.size() == 1) return Fail(number, "a value outside any section");
            // The split is at the first '=', so "a=b=c" gives key "a" and value "b=c". Repeated
            // keys are all kept, in order.
            stack_.back()->properties.push_back({std::string(key), std::string(value), number});
            return;
        }
        if (stack_.size() == 1) return Fail(number, "a command outside any section");
        stack_.back()->commands.push_back({std::string(line), number});
    }

    void OpenBlock(int number) {
        if (!pending_.active) return Fail(number, "\"{\" opens no section or item");
        // The root takes one stack entry, so 64 nested blocks are accepted and the 65th fails.
        // This also bounds recursion when the nested nodes are destroyed.
        if (stack_.size() > kMaxDepth) return Fail(number, "blocks nested too deeply");
        Node node;
        node.isSection = pending_.isSection;
        node.name = std::move(pending_.name);
        node.line = pending_.line;
        pending_ = {};
        stack_.back()->children.push_back(std::move(node));
        // Only the innermost open block gains children, so the addresses of
        // the open blocks on the stack stay valid.
        stack_.push_back(&stack_.back()->children.back());
    }

    // An item line not followed by "{" stands alone; a section must have a block.
    void FlushPendingAsLeaf() {
        if (!pending_.active) return;
        if (pending_.isSection) return Fail(pending_.line, "section \"" + pending_.name + "\" has no block");
        stack_.back()->leafItems.push_back({std::move(pending_.name), pending_.line});
        pending_ = {};
    }

    // Keeps the first failure; later calls change nothing.
    void Fail(int line, std::string message) {
        if (failed_) return;
        failed_ = true;
        result_.errorLine = line;
        result_.error = std::move(message);
    }

    ParseResult result_;
    std::vector<Node*> stack_;
    Pending pending_;
    bool failed_ = false;
};

}  // namespace

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
}

// With duplicate keys the first one wins. The pointer is into this node's vector, so it lasts only
// while the properties stay unchanged.
const Property* Node::Find(std::string_view key) const {
    for (const Property& p : properties)
        if (EqualsIgnoringCase(p.key, key)) return &p;
    return nullptr;
}

// A missing key and a key with an empty value both give an empty string; use Find to tell them
// apart.
std::string Node::Value(std::string_view key) const {
    const Property* p = Find(key);
    return p ? p->value : std::string();
}

// Looks at direct children only and keeps file order; items without a block are not among them.
std::vector<const Node*> Node::Children(std::string_view name) const {
    std::vector<const Node*> found;
    for (const Node& child : children)
        if (EqualsIgnoringCase(child.name, name)) found.push_back(&child);
    return found;
}

const Node* Node::Child(std::string_view name) const {
    for (const Node& child : children)
        if (EqualsIgnoringCase(child.name, name)) return &child;
    return nullptr;
}

ParseResult Parse(std::string_view text) { return Parser().Run(text); }

}  // namespace mxpdoc
