#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>

#include "document/PropertyGroup.h"
#include "document/TreeDocument.h"
#include "tests/engine/ProjectStreamFixtures.h"

// An item's block as the tree writer puts it out: "AddItem <tag>", then its own lines one tab
// deep between braces, every line ending in CR LF.
inline std::string ItemBlock(const char* tag, std::initializer_list<std::string> lines) {
    std::string block = std::string("AddItem ") + tag + "\r\n{\r\n";
    for (const std::string& line : lines) block += "\t" + line + "\r\n";
    return block + "}\r\n";
}

// What the tree writer makes of the item alone.
inline std::string WrittenBlock(PropertyGroup& item) {
    return WrittenBytes([&](ProjectFileStream& stream) { EXPECT_EQ(item.WriteProjectTree(stream), kStreamOk); });
}

// Reads an item block (the AddItem line included) into the item, as the tree reader does once
// it has made the item of the line's tag.
inline void ReadBlockInto(const std::string& block, PropertyGroup& item) {
    ReadBytes(block, [&](ProjectFileStream& stream) {
        String keyword;
        ASSERT_EQ(stream.NextKeyword(keyword), kStreamOk);
        ASSERT_EQ(keyword, "AddItem");
        stream.SkipLine();
        EXPECT_EQ(item.ReadGroupBlock(stream), kStreamEndOfBlock);
    });
}

// The item as the only child of a document's root, for the messages its commands post.
template <class Item>
Item* PlaceInDocument(TreeDocument& document, Item* item) {
    auto root = std::make_unique<PropertyGroup>();
    root->AppendChild(item);
    document.SetRoot(std::move(root));
    return item;
}
