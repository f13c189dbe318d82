#pragma once

#include "document/PropertyRow.h"

// A property row whose context menu holds "Reset": the rows of plain numbers (counts, seeds,
// frame numbers) that give back a default value.
class MenuRow : public PropertyRow {
public:
    explicit MenuRow(Control* sheet);

    // "Reset" runs Reset(nullptr).
    void OnMenu() override;
    // Null: the row's value goes back to its default. Anything else only repaints the sheet;
    // empty here.
    virtual void Reset(const void* selector);
};
