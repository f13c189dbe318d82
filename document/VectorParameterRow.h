#pragma once

#include <array>
#include <cstdint>

#include "document/ParameterRow.h"
#include "document/PropertyRow.h"

class LabelField;
class LayoutItemLinkField;
class VectorParameter;

// What a kind of vector row gives its three components.
struct VectorRowUnits {
    std::array<const char*, 3> labels{"X", "Y", "Z"};
    const char* units = nullptr;        // null: none
    const char* displayUnit = nullptr;  // null: the unit itself
    double componentDefault = 0.0;
    double verticalStep = 0.0;          // per pixel of upward knob drag; no horizontal step
    std::array<int32_t, 3> linkChannels{0, 1, 2};
};

// The row of a VectorParameter: three Parameter rows X, Y and Z below it, and, while it is
// collapsed, a summary "(x:y:z)" of their texts. Its context menu holds "Reset All" and
// "Link To Layout Item ...", which puts a choice of Layout items in place of the summary
// until the user picks one.
class VectorParameterRow : public PropertyRow {
public:
    explicit VectorParameterRow(Control* sheet, const VectorRowUnits& units = {});
    // The link field or the summary, whichever is not the editor now.
    ~VectorParameterRow() override;

    void OnMenu() override;
    void MarkExpanded() override;
    void MarkCollapsed() override;
    // Also restores the summary after a pick in the link field and rewrites its text.
    void Refresh() override;
    void CreateEditor() override;

    // Binds X, Y and Z to the vector's Parameters (null unbinds), with the row's units.
    virtual void Bind(VectorParameter* vector);

    ParameterRow& Component(int32_t index) const { return *components_[static_cast<size_t>(index)]; }
    LayoutItemLinkField* LinkField() const { return linkField_; }
    LabelField* Summary() const { return summary_; }
    const VectorRowUnits& Units() const { return units_; }

private:
    void ApplyUnits();
    void StartLink();
    void EndLink();
    void UpdateSummary();

    std::array<ParameterRow*, 3> components_{};  // children of the sheet, linked below the row
    VectorRowUnits units_;
    int32_t linkResult_ = 0;
    LabelField* summary_ = nullptr;
    LayoutItemLinkField* linkField_ = nullptr;
};

// Heading, pitch and bank in radians shown in degrees; a pixel of knob drag is 0.1 degree.
class RotationVectorRow : public VectorParameterRow {
public:
    explicit RotationVectorRow(Control* sheet);
};

// A position in metres; a pixel of knob drag is 1 cm.
class PositionVectorRow : public VectorParameterRow {
public:
    explicit PositionVectorRow(Control* sheet);
};

// A scale as a fraction shown in percent, 1 by default; a pixel of knob drag is 0.1 %.
class ScaleVectorRow : public VectorParameterRow {
public:
    explicit ScaleVectorRow(Control* sheet);
};
