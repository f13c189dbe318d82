#pragma once

#include <cstdint>

#include "document/PropertySheet.h"

class AffectedGroupsRow;

// The sheet of the recycler, titled "Recycler": one on/off row per particle group, the weight
// of its link in the current Simulation's release step (no rows without a Simulation).
class RecyclerSheet : public PropertySheet {
public:
    explicit RecyclerSheet(Control* parent);

    void BuildRows() override;
    void BindItem(PropertyGroup* item) override;
    // Every link of the release step is row 1's.
    int32_t RowOfField(PropertyGroup* item, const void* value) override;

    AffectedGroupsRow* affected = nullptr;
};
