#pragma once

#include <string>
#include <vector>

#include "document/PropertyRow.h"
#include "document/PropertySheet.h"

// Every row of the sheet as "label=id", in pre-order.
inline std::vector<std::string> SheetRowIds(const PropertySheet& sheet) {
    std::vector<std::string> rows;
    for (PropertyRow* row : sheet.AllRows()) rows.push_back(row->Label() + "=" + std::to_string(row->RowId()));
    return rows;
}
