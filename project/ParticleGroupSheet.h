#pragma once

#include <cstdint>

#include "document/OptionRows.h"
#include "document/PropertySheet.h"

class ChoiceRow;
class FileRow;
class ObjectSourceHost;
class ParticleGroupInstance;
class TextRow;
class ToggleRow;

// The sheet of the particle groups: their name, effect file and its stats, particle count,
// particle type and sources, how the 3D view shows them, the lock-out and simulate flags.
// The rows carry the identifiers of ParticleGroupRow.
//
// A base name typed with the ".zdm" ending loses it and is made unique among the group's
// siblings before the edit is applied; a new particle type or source list loads its geometry
// first. After every edit the sheet shows again what the groups made of it (the base name,
// the count a file imposes, the stats).
class ParticleGroupSheet : public PropertySheet {
public:
    explicit ParticleGroupSheet(Control* parent);

    void BuildRows() override;
    void BindItem(PropertyGroup* item) override;
    void OnFieldChanged(const void* value) override;
    int32_t RowOfField(PropertyGroup* item, const void* value) override;

private:
    void BuildChoices();
    void ShowResults();
    ParticleGroupInstance* Group() const;

    TextRow* name_ = nullptr;  // rows: children of the sheet
    FileRow* base_ = nullptr;
    PropertyRow* stats_ = nullptr;
    UnsignedRow* count_ = nullptr;
    ObjectSourceHost* type_ = nullptr;
    ChoiceRow* shape_ = nullptr;
    ToggleRow* tails_ = nullptr;
    ToggleRow* strands_ = nullptr;
    ToggleRow* index_ = nullptr;
    ChoiceRow* orientation_ = nullptr;
    ToggleRow* lockOut_ = nullptr;
    ToggleRow* simulate_ = nullptr;
};
