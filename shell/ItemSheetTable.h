#pragma once

#include <span>

class Control;
class PropertySheet;

// One item sheet of the property pane: the type tag of the items it edits, which is its
// title, and how it is made with the pane's book as parent.
struct ItemSheetEntry {
    const char* typeName;
    PropertySheet* (*make)(Control* parent);
};

// Every item type that has a sheet, in the order the pane builds them; a new item type adds
// one line. Types without a line (the folders) show the blank sheet.
std::span<const ItemSheetEntry> ItemSheetTable();
