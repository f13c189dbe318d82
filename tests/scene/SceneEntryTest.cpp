/*
 * Checks how a layout name splits into a base name and a clone number, which entry types count as
 * items or plug-ins, and the order in which the editor walks its tree. The first two tests use
 * entries on their own. The last hangs a small tree under the root that RefreshFromLayout makes.
 */
#include "scene/SceneEntry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scene/SceneEditor.h"

namespace {

struct NameCase {
    const char* layoutName;
    const char* baseName;
    uint32_t clone;
};

TEST(SceneEntry, LayoutNamesGiveTheirBaseNameAndCloneNumber) {
    // Only digits in parentheses at the very end are a clone number, and the blanks before them
    // are dropped too: "Arm (1) (4)" gives "Arm (1)" and 4. A trailing blank, a missing digit or a
    // number too big for 32 bits, such as 99999999999, leaves the name whole with clone 1.
    const NameCase cases[] = {
        {"Box", "Box", 1},
        {"Box (2)", "Box", 2},
        {"Box(3)", "Box", 3},
        {"Box  (12)", "Box", 12},
        {"Arm (1) (4)", "Arm (1)", 4},
        {"(7)", "", 7},
        {"Box (x)", "Box (x)", 1},
        {"Box ()", "Box ()", 1},
        {"Box (2) ", "Box (2) ", 1},
        {"Box (99999999999)", "Box (99999999999)", 1},
        {"Box 2)", "Box 2)", 1},
        {nullptr, "", 1},
    };
    for (const NameCase& c : cases) {
        LayoutItemEntry entry(SceneEntryType::Object, "");
        entry.SetLayoutName(c.layoutName);
        EXPECT_STREQ(entry.name.Text(), c.layoutName ? c.layoutName : "");
        EXPECT_STREQ(entry.secondName.Text(), c.baseName) << (c.layoutName ? c.layoutName : "null");
        EXPECT_EQ(entry.cloneNumber, c.clone) << (c.layoutName ? c.layoutName : "null");
    }
}

TEST(SceneEntry, ItemsRunFromObjectsToBonesAndPluginsFromMotionToReplacement) {
    using Type = SceneEntryType;
    const struct {
        Type type;
        bool item, plugin;
    } cases[] = {
        {Type::Scene, false, false},          {Type::Object, true, false},
        {Type::Bone, true, false},            {Type::ItemMotionPlugin, false, true},
        {Type::ObjectReplacementPlugin, false, true},
    };
    for (const auto& c : cases) {
        const SceneEntry entry(c.type, "e");
        EXPECT_EQ(entry.IsItem(), c.item) << static_cast<int>(c.type);
        EXPECT_EQ(entry.IsPlugin(), c.plugin) << static_cast<int>(c.type);
    }
}

TEST(SceneEntry, PreOrderVisitsEveryEntryBelowTheRoot) {
    SceneEditor editor;
    EXPECT_EQ(editor.NextPreOrder(nullptr), nullptr);
    editor.RefreshFromLayout();  // no host: the root alone
    SceneEntry& root = *editor.Root();
    auto add = [](SceneEntry& parent, const char* name) {
        auto* entry = new LayoutItemEntry(SceneEntryType::Object, name);
        parent.AppendChild(entry);
        return entry;
    };
    SceneEntry* a = add(root, "a");
    // The inner call returns the new "a1", so "a11" becomes its child, one level deeper than "a2".
    add(*add(*a, "a1"), "a11");
    add(*a, "a2");
    add(*add(root, "b"), "b1");
    std::vector<std::string> names;
    // Null starts the walk at the root's first child, so the root's own name is not in the list.
    for (SceneEntry* entry = editor.NextPreOrder(nullptr); entry != nullptr; entry = editor.NextPreOrder(entry))
        names.emplace_back(entry->name.Text());
    EXPECT_EQ(names, (std::vector<std::string>{"a", "a1", "a11", "a2", "b", "b1"}));
    EXPECT_EQ(editor.NextPreOrder(&root), a);
}

}  // namespace
