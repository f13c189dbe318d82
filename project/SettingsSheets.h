#pragma once

#include <cstdint>

#include "document/OptionRows.h"
#include "document/PropertySheet.h"
#include "document/ValueRows.h"
#include "project/SettingsGroups.h"

// The sheets of the three settings groups, each titled with its group's type tag. Rows are
// numbered from 1 in build order.

// "Project": the name and the module-wide window geometry, which takes effect when the main
// window opens again.
class ProjectOptionsSheet : public PropertySheet {
public:
    explicit ProjectOptionsSheet(Control* parent);

    void BuildRows() override;
    void BindItem(PropertyGroup* item) override;
    int32_t RowOfField(PropertyGroup* item, const void* value) override;

    TextRow* name = nullptr;
    IntegerRow* width = nullptr;   // the right edge
    IntegerRow* height = nullptr;  // the bottom edge
    RealRow* viewRatio = nullptr;
    RealRow* itemViewRatio = nullptr;
    ChoiceRow* tile = nullptr;
};

// "3DView": the grid, the colours, the flags and the sizes.
class ViewOptionsSheet : public PropertySheet {
public:
    explicit ViewOptionsSheet(Control* parent);

    void BuildRows() override;
    void BindItem(PropertyGroup* item) override;
    int32_t RowOfField(PropertyGroup* item, const void* value) override;

    RealRow* gridSpacing = nullptr;
    IntegerRow* gridSpaces = nullptr;
    ColorRow* background = nullptr;
    ColorRow* normal = nullptr;
    ColorRow* staticColour = nullptr;
    ColorRow* dynamic = nullptr;
    ColorRow* shape = nullptr;
    ToggleRow* transparency = nullptr;
    ToggleRow* eachTimeStep = nullptr;
    UnsignedRow* alternateAlpha = nullptr;
    UnsignedRow* pointLineSize = nullptr;

private:
    void BindColours(ViewOptions* options);
    void LimitPointSize();
};

// "Simulation": the current Simulation's frame rate and oversampling, and the time range.
// The Simulation's two values are edited in copies that the sheet hands to it after each
// edit, and takes back as the Simulation kept them.
class SimulationSheet : public PropertySheet {
public:
    explicit SimulationSheet(Control* parent);

    void BuildRows() override;
    void BindItem(PropertyGroup* item) override;
    void OnFieldChanged(const void* value) override;
    int32_t RowOfField(PropertyGroup* item, const void* value) override;

    RealRow* framesPerSecond = nullptr;
    RealRow* start = nullptr;
    RealRow* stop = nullptr;
    UnsignedRow* oversampling = nullptr;

private:
    // The copies from the current Simulation; the two rows unbind without one.
    void TakeSimulationValues();

    double framesPerSecond_ = 30.0;
    uint32_t oversampling_ = 1;
};
