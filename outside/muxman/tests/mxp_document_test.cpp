// The block structure of project files.
#include <gtest/gtest.h>

#include "outside/muxman/MxpDocument.h"

namespace {

// Besides line ends and indentation, this pins how one parse sorts its lines: a header with a
// brace block becomes a child node, a key with a value becomes a property, a bare line becomes a
// command, and an Item without a block becomes a leaf item.
TEST(MxpDocument, BlocksPropertiesCommandsAndLoneItems) {
    const char* text =
        "Section=Settings\r\n{\r\nDestination Folder=D:\\out\\VIDEO_TS\r\nItem=Palette\r\n{\r\nName=P\r\n}\r\n}\r\n"
        "Section=Navigation\r\n{\r\nItem=First PGC\r\n{\r\n\tName=FP\r\n \tItem=Pre Commands\r\n \t{\r\n"
        " \t\tJumpSS VMG_title_menu\r\n \t}\r\n}\r\nItem=List\r\n{\r\nItem=pg1\r\nItem=pg2\r\n}\r\n}\r\n";
    const mxpdoc::ParseResult r = mxpdoc::Parse(text);
    ASSERT_TRUE(r.ok) << r.errorLine << ": " << r.error;
    // Fatal on a mismatch, since both children are indexed below.
    ASSERT_EQ(2u, r.root.children.size());
    const mxpdoc::Node& settings = r.root.children[0];
    EXPECT_TRUE(settings.isSection);
    EXPECT_EQ("D:\\out\\VIDEO_TS", settings.Value("destination folder")) << "keys ignore case";
    ASSERT_NE(nullptr, settings.Child("Palette"));
    EXPECT_EQ("P", settings.Child("Palette")->Value("Name"));

    const mxpdoc::Node& navigation = r.root.children[1];
    const mxpdoc::Node* first = navigation.Child("First PGC");
    ASSERT_NE(nullptr, first);
    EXPECT_EQ("FP", first->Value("Name")) << "indentation is not part of a line";
    ASSERT_NE(nullptr, first->Child("Pre Commands"));
    ASSERT_EQ(1u, first->Child("Pre Commands")->commands.size());
    EXPECT_EQ("JumpSS VMG_title_menu", first->Child("Pre Commands")->commands[0].text);
    EXPECT_EQ(16, first->Child("Pre Commands")->commands[0].line);

    const mxpdoc::Node* list = navigation.Child("List");
    ASSERT_NE(nullptr, list);
    // Neither pg1 nor pg2 is followed by a brace, so both land in leafItems in file order and
    // children stays empty.
    ASSERT_EQ(2u, list->leafItems.size());
    EXPECT_EQ("pg2", list->leafItems[1].text);
    EXPECT_TRUE(list->children.empty());
}

TEST(MxpDocument, MalformedStructureIsRefusedWithItsLine) {
    struct Case {
        const char* text;
        int line;
        const char* error;
    } cases[] = {
        {"{\n}\n", 1, "opens no section"},
        {"Section=A\n{\n}\n}\n", 4, "closes no block"},
        {"Section=A\n{\nItem=B\n{\n", 3, "is not closed"},
        {"Section=A\n{\nSection=B\n{\n}\n}\n", 3, "section inside a block"},
        {"Item=B\n{\n}\n", 1, "outside any section"},
        {"Key=Value\n", 1, "outside any section"},
        {"JumpSS x\n", 1, "outside any section"},
        {"Section=A\nSection=B\n{\n}\n", 1, "has no block"},
        {"Section=A\n", 1, "has no block"},
        {"Section=\n{\n}\n", 1, "without a name"},
    };
    for (const auto& c : cases) {
        const mxpdoc::ParseResult r = mxpdoc::Parse(c.text);
        EXPECT_FALSE(r.ok) << c.text;
        EXPECT_EQ(c.line, r.errorLine) << c.text;
        // Only a fragment has to match, so the wording around it may change.
        EXPECT_NE(std::string::npos, r.error.find(c.error)) << c.text << " gave: " << r.error;
    }
}

TEST(MxpDocument, NestingHasALimit) {
    // Builds depth nested items inside one section, which makes depth + 1 open blocks at the
    // innermost point.
    auto nested = [](size_t depth) {
        std::string text = "Section=S\n{\n";
        for (size_t i = 0; i < depth; ++i) text += "Item=I\n{\n";
        for (size_t i = 0; i < depth; ++i) text += "}\n";
        return text + "}\n";
    };
    // The section counts too: kMaxDepth - 1 items make exactly kMaxDepth nested blocks, which must
    // still parse.
    EXPECT_TRUE(mxpdoc::Parse(nested(mxpdoc::kMaxDepth - 1)).ok);
    const mxpdoc::ParseResult deep = mxpdoc::Parse(nested(mxpdoc::kMaxDepth + 5));
    EXPECT_FALSE(deep.ok);
    EXPECT_NE(std::string::npos, deep.error.find("too deeply"));
}

}  // namespace
