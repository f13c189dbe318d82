#pragma once

#include <cstdint>
#include <vector>

#include "project/ControllerSheet.h"
#include "project/NumericRows.h"

class AffectedGroupsRow;
class ColorRow;
class FountainAction;
template <class T>
class OptionRow;
class ParameterRow;
class RotationVectorRow;
class SourceShapeGroup;
class TextRow;

// The identifiers that differ between the emitters' sheets; the birth, colour, speed, angle
// and basis rows are numbered 3 to 14 in each.
struct EmitterRowIds {
    int32_t source;             // the group and its shape type
    int32_t sourceParent;       // the source's other rows follow, through Use Normals
    int32_t minimumSizeFactor;  // the maximum follows
};

// What the emitters' sheets (Fountain, Hair, Spawner) share: the name, the affected groups, the source
// and the Fountain part's values, built in that order with the birth rate's label and units
// the sheet gives.
class EmitterSheet : public ControllerSheet {
public:
    using ControllerSheet::ControllerSheet;

    TextRow* name = nullptr;
    AffectedGroupsRow* affected = nullptr;
    SourceShapeGroup* source = nullptr;
    ParameterRow* birthRate = nullptr;
    ParameterRow* minimumSize = nullptr;
    ParameterRow* maximumSize = nullptr;
    ColorRow* initialColor = nullptr;
    ParameterRow* colorFromSource = nullptr;
    ParameterRow* minimumSpeed = nullptr;
    ParameterRow* maximumSpeed = nullptr;
    ParameterRow* inheritVelocity = nullptr;
    ParameterRow* minimumAngle = nullptr;
    ParameterRow* maximumAngle = nullptr;
    RotationVectorRow* basis = nullptr;

protected:
    void BuildEmitterRows(PropertyRow& root, const EmitterRowIds& ids, const char* birthLabel, const char* birthUnits);
    // Binds the rows to the emitter's values (null: unbinds them) and, for an emitter, sets
    // the editors and maps the values to their rows.
    void BindEmitter(FountainAction* emitter);
    // Making strands walks every one of them: the count's editor stops at the largest the
    // emitters make.
    static void KeepStrandCount(OptionRow<uint32_t>& row);

private:
    void MapEmitter(FountainAction& emitter);
    std::vector<NumericRow<FountainAction>> NumericRows() const;

    const char* birthUnits_ = nullptr;
};
