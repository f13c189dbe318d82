#pragma once

#include <cstdint>
#include <initializer_list>
#include <utility>

#include "document/PropertySheet.h"

// What the sheets of the project's items share.

// The sheet's title is the type tag of the items it edits; its two columns are "Property" and
// "Value".
inline void TitleItemSheet(PropertySheet& sheet, const char* typeName) {
    sheet.name = typeName;
    sheet.AddTitledColumn("Property");
    sheet.AddTitledColumn("Value");
}

// The row id of the value at the address among a sheet's rows, 0 when no row edits it: the
// sheets' RowOfField over a table of (value address, row id).
inline int32_t RowOfAddress(const void* value, std::initializer_list<std::pair<const void*, int32_t>> rows) {
    for (const auto& [address, id] : rows)
        if (address == value) return id;
    return 0;
}
