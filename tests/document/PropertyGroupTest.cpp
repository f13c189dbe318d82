/*
 * Puts small trees of property groups through the project text format and through the walks over
 * the same trees. A fixture hangs one known tree under a plain holder; the stream cases write a
 * tree to text, or parse hand-written text under a new holder, and compare a one-line description
 * of what came back together with the stream code. That code matters because a read can keep part
 * of a tree and still tell how it ended. The remaining cases cover broadcast, lookup by type,
 * drawing, picking, copying and the reader's progress report.
 */
#include "document/PropertyGroup.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "TestGroups.h"
#include "document/TreeDocument.h"
#include "tests/engine/ProjectStreamFixtures.h"

namespace {

// root "R" { a = 1, sub { c } } inside a plain holder, so that tests can add siblings after
// the root.
class GroupTreeTest : public ::testing::Test {
protected:
    // The order of the calls fixes the order of siblings, a before sub, which the written text and
    // the walks below rely on. The fixture keeps plain pointers and deletes none of these nodes
    // itself.
    void SetUp() override {
        root = new TestFolder("R");
        holder.AppendChild(root);
        a = new TestItem("a", 1);
        sub = new TestFolder("sub");
        c = new TestCamera("c");
        root->AppendChild(a);
        root->AppendChild(sub);
        sub->AppendChild(c);
    }

    TestFactoryScope factory;
    PropertyGroup holder;
    TestFolder* root = nullptr;
    TestItem* a = nullptr;
    TestFolder* sub = nullptr;
    TestCamera* c = nullptr;
};

// n blocks, each holding the next: "AddItem Folder", "{", ..., "}".
std::string NestedFolders(int n) {
    std::string text;
    for (int i = 0; i < n; ++i) text += "AddItem Folder\r\n{\r\n";
    for (int i = 0; i < n; ++i) text += "}\r\n";
    return text;
}

// Follows first children only and counts the node itself: null gives 0, a leaf gives 1. It loops
// rather than recurses, so a very long chain costs no stack per level.
int DepthOf(const PropertyGroup* node) {
    int depth = 0;
    for (; node; node = node->FirstChildGroup()) ++depth;
    return depth;
}

}  // namespace

TEST_F(GroupTreeTest, WritesNestedAddItemBlocksWithTabsAndCrLf) {
    root->AppendSibling(new TestItem("s", 2));
    int result = -99;
    const std::string text = WrittenTree(*root, &result);
    EXPECT_EQ(result, kStreamOk);
    EXPECT_EQ(text,
              "AddItem Folder\r\n"
              "{\r\n"
              "\tName R\r\n"
              "\tAddItem Item\r\n"
              "\t{\r\n"
              "\t\tName a\r\n"
              "\t\tValue 1\r\n"
              "\t}\r\n"
              "\tAddItem Folder\r\n"
              "\t{\r\n"
              "\t\tName sub\r\n"
              "\t\tAddItem Camera\r\n"
              "\t\t{\r\n"
              "\t\t\tName c\r\n"
              "\t\t}\r\n"
              "\t}\r\n"
              "}\r\n"
              "AddItem Item\r\n"
              "{\r\n"
              "\tName s\r\n"
              "\tValue 2\r\n"
              "}\r\n");
    int code = 0;
    const auto read = ReadTree(text, &code);
    // Success looks different in each direction: a full write returns kStreamOk, while a full read
    // stops at the end of its block and returns kStreamEndOfBlock.
    EXPECT_EQ(code, kStreamEndOfBlock);
    EXPECT_EQ(Describe(read->FirstChildGroup()), "Folder:R(Item:a=1,Folder:sub(Camera:c)),Item:s=2");
    EXPECT_EQ(WrittenTree(*read->FirstChildGroup()), text) << "a second round gives the same bytes";
}

// The first failing writer closes its own block and every open one, loses its children and
// every later item, and its code reaches the caller.
TEST_F(GroupTreeTest, FailingWriterClosesItsBlockAndStopsTheWalk) {
    // a fails once its block is open but before its name is out, so the expected text holds an
    // empty pair of braces for it.
    a->failure = kStreamIoError;
    a->AppendChild(new TestItem("lost child"));
    root->AppendSibling(new TestItem("lost sibling"));
    int result = 0;
    EXPECT_EQ(WrittenTree(*root, &result),
              "AddItem Folder\r\n{\r\n\tName R\r\n\tAddItem Item\r\n\t{\r\n\t}\r\n}\r\n");
    EXPECT_EQ(result, kStreamIoError);
    // Closed by the writer itself, not left to the stream's end: what follows is outside.
    const std::string followed = WrittenBytes([&](ProjectFileStream& stream) {
        (void)root->WriteProjectTree(stream);
        (void)stream.WriteKeyValue("After", "1");
    });
    // After stands without a tab, so the failed walk has also brought the indentation back to
    // zero.
    EXPECT_NE(followed.find("\t}\r\n}\r\nAfter 1\r\n"), std::string::npos) << followed;
}

TEST_F(GroupTreeTest, ReaderPlacesEachItemInItsBlockAndDropsWhatItCannot) {
    struct Case {
        const char* what;
        std::string body;
        std::string tree;
    };
    // In the first case the skipped block opens two more inside it, so the brace depth runs 1, 2,
    // 3, 2, 1, 0. Stopping at the first closing brace would let the leftover ones close folder f
    // before item two is read.
    const Case cases[] = {
        {"unknown tag with nested blocks between two known items",
         "AddItem Folder\r\n{\r\nName f\r\nAddItem Item\r\n{\r\nName one\r\n}\r\n"
         "AddItem Mystery\r\n{\r\nName m\r\nAddItem Item\r\n{\r\nName inner\r\n{\r\n}\r\n}\r\n}\r\n"
         "AddItem Item\r\n{\r\nName two\r\n}\r\n}\r\n",
         "Folder:f(Item:one=0,Item:two=0)"},
        {"tags are case-sensitive", "AddItem item\r\n{\r\nName x\r\n}\r\nAddItem Item\r\n{\r\nName y\r\n}\r\n",
         "Item:y=0"},
        {"unknown keywords skip one line", "AddItem Item\r\n{\r\nColour red\r\nValue 7\r\nName k\r\n}\r\n",
         "Item:k=7"},
        // Without its "{" an item makes nothing and leaves the folder's "}" in place: the item
        // after the folder stays outside it.
        {"missing opening brace",
         "AddItem Folder\r\n{\r\nName f\r\nAddItem Item\r\n}\r\nAddItem Item\r\n{\r\nName after\r\n}\r\n",
         "Folder:f,Item:after=0"},
        {"missing opening brace before the parent's keywords",
         "AddItem Folder\r\n{\r\nAddItem Item\r\nName f\r\n}\r\n", "Folder:f"},
        // The item's keyword moves the child read before it into a folder of its own: the
        // children read after it are the item's, not that folder's.
        {"children read after a keyword that moved the earlier ones",
         "AddItem Wrapper\r\n{\r\nName w\r\nAddItem Item\r\n{\r\nName a\r\n}\r\nWrap g\r\n"
         "AddItem Item\r\n{\r\nName b\r\n}\r\nAddItem Item\r\n{\r\nName c\r\n}\r\n}\r\n",
         "Wrapper:w(Folder:g(Item:a=0),Item:b=0,Item:c=0)"},
    };
    for (const Case& c : cases) {
        int code = 0;
        const auto read = ReadTree(c.body, &code);
        EXPECT_EQ(Describe(read->FirstChildGroup()), c.tree) << c.what;
        EXPECT_EQ(code, kStreamEndOfBlock) << c.what;
    }
}

TEST_F(GroupTreeTest, BlockCutShortDropsItsItemAndKeepsTheOnesBefore) {
    // Read directly, not through ReadTree, because the text brings its own opening brace and must
    // end with blocks still open. Both the folder and the item inside it are unfinished, so
    // neither survives; kept was closed before the text ran out.
    PropertyGroup reader;
    int code = 0;
    ReadBytes("{\r\nAddItem Item\r\n{\r\nName kept\r\n}\r\nAddItem Folder\r\n{\r\nAddItem Item\r\n{\r\nName cut",
              [&](ProjectFileStream& stream) { code = reader.ReadGroupBlock(stream); });
    EXPECT_EQ(code, kStreamEndOfFile);
    EXPECT_EQ(Describe(reader.FirstChildGroup()), "Item:kept=0");
}

// The reader recurses once per level: levels past the limit are skipped like unknown items.
TEST_F(GroupTreeTest, HundredThousandNestedBlocksStopAtTheDepthLimit) {
    int code = 0;
    const auto read = ReadTree(NestedFolders(100000) + "AddItem Item\r\n{\r\nName after\r\n}\r\n", &code);
    EXPECT_EQ(code, kStreamEndOfBlock);
    ASSERT_NE(read->FirstChildGroup(), nullptr);
    // The holder's block is depth 1, so its items take depths 2 to the limit.
    EXPECT_EQ(DepthOf(read->FirstChildGroup()), static_cast<int>(PropertyGroup::kMaxReadDepth) - 1);
    // The last item lands beside the outermost folder only if the skipping used up exactly the
    // closing braces of the levels it dropped.
    EXPECT_EQ(Describe(read->FirstChildGroup()->NextSiblingGroup()), "Item:after=0");
}

TEST_F(GroupTreeTest, HundredThousandSiblingsWriteAndReadBack) {
    constexpr int kCount = 100000;
    auto folder = std::make_unique<TestFolder>("many");
    // Appended after the last one: AppendChild would walk the chain every time.
    PropertyGroup* tail = new TestItem("", 0);
    folder->AppendChild(tail);
    for (int i = 1; i < kCount; ++i) {
        auto* next = new TestItem("", i);
        tail->AppendSibling(next);
        tail = next;
    }
    const auto read = ReadTree(WrittenTree(*folder));
    const PropertyGroup* copy = read->FirstChildGroup();
    ASSERT_NE(copy, nullptr);
    int count = 0;
    // The values run from 0 to 99999 along the chain, so the last one seen checks its end and
    // count checks that none is missing.
    int32_t last = -1;
    for (const PropertyGroup* child = copy->FirstChildGroup(); child; child = child->NextSiblingGroup(), ++count)
        last = static_cast<const TestItem*>(child)->value;
    EXPECT_EQ(count, kCount);
    EXPECT_EQ(last, kCount - 1);
}

TEST_F(GroupTreeTest, WalksCoverSubtreesBeforeLaterSiblings) {
    auto* later = new TestItem("later", 5);
    root->AppendSibling(later);
    auto* nested = new TestItem("nested", 3);
    sub->AppendChild(nested);
    // Each mask has a bit of its own, so the combined result tells which nodes were reached: 16 +
    // 256 + 128 = 400 from root, and 16 + 256 = 272 from a.
    a->updateMask = 16;
    nested->updateMask = 256;
    later->updateMask = 128;
    EXPECT_EQ(root->BroadcastToTree(2.5), 16u | 256u | 128u);
    EXPECT_EQ(nested->updatedAt, 2.5);
    EXPECT_EQ(a->BroadcastToTree(1.0), 16u | 256u) << "from a: its following siblings, not its parent's";
    EXPECT_EQ(later->updatedAt, 2.5);

    EXPECT_EQ(root->FindGroupByType("Item"), a);
    EXPECT_EQ(sub->FindGroupByType("Item"), nested) << "a subtree comes before later siblings";
    EXPECT_EQ(c->FindGroupByType("Item"), nested);
    EXPECT_EQ(root->FindGroupByType("item"), nullptr);

    ViewContext context;
    EXPECT_EQ(root->DrawTree(context), 3) << "three items draw one each";
}

TEST_F(GroupTreeTest, PickReturnsTheClosestUnselectedHit) {
    auto* near = new TestCamera("near", 0.25);
    auto* far = new TestCamera("far", 0.75);
    // far goes in before near, so taking the first hit in tree order would give the wrong answer.
    root->AppendChild(far);
    root->AppendChild(near);
    // Goes in as the farthest distance that counts and comes back as the distance of the hit, so
    // it is set to 1.0 again before each pick.
    double distance = 1.0;
    EXPECT_EQ(root->PickInTree({}, {}, distance), near);
    EXPECT_EQ(distance, 0.25);
    near->SetSelected(true);
    distance = 1.0;
    EXPECT_EQ(root->PickInTree({}, {}, distance), far);
    far->SetSelected(true);
    distance = 1.0;
    EXPECT_EQ(root->PickInTree({}, {}, distance), nullptr) << "c is hit at 2.0 only, beyond the segment";
}

TEST(PropertyGroup, CopyTakesOnlyTheNameAndTheDefaultFactoryKnowsOnlyItself) {
    TestFolder parent("p");
    auto* original = new TestCommandItem("orig");
    // The original gets a parent, a child, a selection and an open row, so those checks on the
    // copy have something that could have come across.
    parent.AppendChild(original);
    original->AppendChild(new TestItem("child"));
    original->SetSelected(true);
    original->OpenRows().push_back(4);
    ZDPropertyGroup copy(*original);
    EXPECT_EQ(copy.Name(), "orig");
    EXPECT_EQ(copy.Parent(), nullptr);
    EXPECT_EQ(copy.FirstChild(), nullptr);
    EXPECT_TRUE(copy.Commands().empty());
    EXPECT_TRUE(copy.OpenRows().empty());
    EXPECT_FALSE(copy.IsSelected());
    EXPECT_STREQ(copy.TypeName(), "ZDPropertyGroup");

    // No TestFactoryScope is active in this test, so the factory in place is the default one. It
    // matches exact text: the name that TypeName returns for this class gives null, and so does
    // PropertyGroup in lower case.
    ASSERT_EQ(PropertyGroup::TypeFactory(), &PropertyGroup::CreateByTypeName);
    EXPECT_NE(PropertyGroup::CreateByTypeName("PropertyGroup"), nullptr);
    EXPECT_EQ(PropertyGroup::CreateByTypeName("ZDPropertyGroup"), nullptr);
    EXPECT_EQ(PropertyGroup::CreateByTypeName("propertygroup"), nullptr);
}

// The reader reports how far it got through the current status of the newest document.
TEST(PropertyGroup, ReaderReportsItsPositionThroughTheCurrentStatus) {
    TestFactoryScope factory;
    TreeDocument document;
    document.Status().SetRange(0, 1000);
    const auto read = ReadTree("AddItem Item\r\n{\r\nName k\r\n}\r\n");
    // The text is 14 + 3 + 8 + 3 = 28 bytes, so a position counted in bytes stays below 40 even
    // with a pair of braces around it.
    EXPECT_GT(document.Status().Position(), 0u);
    EXPECT_LT(document.Status().Position(), 40u);
}
