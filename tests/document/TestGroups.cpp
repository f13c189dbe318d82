/*
 * Implements the test groups' reading, writing, hit testing and commands, and the helpers that
 * build a sample tree and turn trees into text and back. Reading is a chain in which a class
 * offers the keyword to its base first and looks at its own only when the base declined; true
 * means the keyword was taken. Writing runs in the same order, base values before own ones, and
 * stops at the first stream code that is not kStreamOk.
 */
#include "TestGroups.h"

#include "tests/engine/ProjectStreamFixtures.h"

int TestFolder::WriteProject(ProjectFileStream& stream) { return stream.WriteKeyValue("Name", Name().Text()); }

bool TestFolder::ReadProject(ProjectFileStream& stream, const String& keyword) {
    if (PropertyGroup::ReadProject(stream, keyword)) return true;
    if (!keyword.Equals("Name")) return false;
    String name;
    stream.ReadLine(name);
    SetName(name);
    return true;
}

int TestItem::WriteProject(ProjectFileStream& stream) {
    // Checked before anything is written, so a failing item contributes none of its own lines.
    if (failure != kStreamOk) return failure;
    const int code = TestFolder::WriteProject(stream);
    if (code != kStreamOk) return code;
    return stream.WriteKeyValue("Value", std::to_string(value).c_str());
}

bool TestItem::ReadProject(ProjectFileStream& stream, const String& keyword) {
    if (TestFolder::ReadProject(stream, keyword)) return true;
    if (!keyword.Equals("Value")) return false;
    stream.ReadInt(value);
    return true;
}

uint32_t TestItem::Update(double time, int32_t /*rowId*/) {
    updatedAt = time;
    return updateMask;
}

bool TestCamera::HitTest(const Vec3& /*start*/, const Vec3& /*end*/, double& distance) {
    // The distance is both input and output: the nearest hit so far comes in and is lowered only
    // by a closer one. With hitDistance 2.0, a distance of 2.0 or 1.0 is a miss and stays
    // untouched.
    if (hitDistance >= distance) return false;
    distance = hitDistance;
    return true;
}

TestCommandItem::TestCommandItem(const char* name) : TestFolder(name) {
    AddCommand("Delete", nullptr);
    AddCommand("Rename", nullptr);
}

bool TestCommandItem::HandleMenu(int32_t index, TreeDocument& listener) {
    // Recorded before the command runs, since the delete message can destroy this item while it is
    // being sent; nothing here may touch a member after that.
    menuCalls.push_back(index);
    if (index == 0) return MessageNode::Send(&listener, {MsgItemDelete, PointerArg(this)}) > 0;
    if (index != 1) return false;
    // Renamed before the message goes out, so that whoever hears it already finds the new name.
    SetName("renamed");
    return MessageNode::Send(&listener, {MsgItemChanged, PointerArg(this)}) > 0;
}

bool TestCommandItem::HandleKey(int32_t key, TreeDocument& listener) {
    keyCalls.push_back(key);
    if (key != 127) return false;
    return MessageNode::Send(&listener, {MsgItemDelete, PointerArg(this)}) > 0;
}

bool TestWrapper::ReadProject(ProjectFileStream& stream, const String& keyword) {
    if (TestFolder::ReadProject(stream, keyword)) return true;
    if (!keyword.Equals("Wrap")) return false;
    String name;
    stream.ReadLine(name);
    // The loop ends only because AppendChild takes the child away from this group, which brings
    // the next one to the front. The wrapper is appended after the loop; appended earlier, it
    // would be among the children to move into itself.
    auto* wrap = new TestFolder(name.Text());
    while (TreeNode* child = FirstChild()) wrap->AppendChild(child);
    AppendChild(wrap);
    return true;
}

// The root pointer is taken from the tree member, which is declared first and therefore already
// set. It stays usable after the unique_ptr is moved into a document, as the nodes do not move.
SampleTree::SampleTree() : tree(std::make_unique<TestFolder>("My Project")), root(tree.get()) {
    cam = AddChild(root, new TestCamera("Camera"));
    forces = AddChild(root, new TestFolder("Forces"));
    gravity = AddChild(forces, new TestCommandItem("Gravity"));
    wind = AddChild(forces, new TestItem("Wind"));
    drag = AddChild(forces, new TestItem("Drag"));
    cam2 = AddChild(root, new TestCamera("Camera 2"));
    gravity->SetHasOnOff(true);
    gravity->SetActive(true);
    wind->SetHasOnOff(true);
}

std::unique_ptr<PropertyGroup> CreateTestGroup(const String& typeName) {
    if (typeName.Equals("Folder")) return std::make_unique<TestFolder>();
    if (typeName.Equals("Item")) return std::make_unique<TestItem>();
    if (typeName.Equals("Camera")) return std::make_unique<TestCamera>();
    if (typeName.Equals("Command")) return std::make_unique<TestCommandItem>();
    if (typeName.Equals("Wrapper")) return std::make_unique<TestWrapper>();
    return nullptr;
}

namespace {

void DescribeInto(const PropertyGroup* node, std::string& text) {
    // Siblings are walked in the loop and children by recursion, so the depth of the recursion is
    // that of the tree. Only a TestItem gets "=value"; a command item does not derive from it.
    for (bool first = true; node; node = node->NextSiblingGroup(), first = false) {
        if (!first) text += ",";
        text += std::string(node->TypeName()) + ":" + node->Name().Text();
        if (const auto* item = dynamic_cast<const TestItem*>(node)) text += "=" + std::to_string(item->value);
        if (!node->FirstChildGroup()) continue;
        text += "(";
        DescribeInto(node->FirstChildGroup(), text);
        text += ")";
    }
}

}  // namespace

std::string Describe(const PropertyGroup* node) {
    std::string text;
    DescribeInto(node, text);
    return text;
}

std::string WrittenTree(PropertyGroup& node, int* result) {
    return WrittenBytes([&](ProjectFileStream& stream) {
        const int code = node.WriteProjectTree(stream);
        if (result) *result = code;
    });
}

std::unique_ptr<PropertyGroup> ReadTree(const std::string& body, int* code) {
    auto holder = std::make_unique<PropertyGroup>();
    ReadBytes("{\r\n" + body + "}\r\n", [&](ProjectFileStream& stream) {
        // The holder reads the block as if it were its own, so the groups in the body end up as
        // its children.
        const int read = holder->ReadGroupBlock(stream);
        if (code) *code = read;
    });
    return holder;
}
