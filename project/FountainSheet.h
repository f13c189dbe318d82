#pragma once

#include <cstdint>
#include <vector>

#include "project/ControllerSheet.h"

class AffectedGroupsRow;
class ColorRow;
class Fountain;
class FountainAction;
class Parameter;
class ParameterRow;
class RotationVectorRow;
class SourceShapeGroup;
class TextRow;
template <class T>
class OptionRow;

// The Fountain's sheet, numbered as FountainRow gives: the name, the affected groups, the
// source, the birth values, the speeds and angles of emission and the strands.
class FountainSheet : public ControllerSheet {
public:
    explicit FountainSheet(Control* parent) : ControllerSheet(parent, "Fountain") {}

    void BuildRows() override;
    void BindItem(PropertyGroup* item) override;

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
    ParameterRow* useStrands = nullptr;
    OptionRow<uint32_t>* strandCount = nullptr;

private:
    // A numeric row of a Parameter: its editor's units and vertical drag step.
    struct NumericRow {
        ParameterRow* row;
        Parameter FountainAction::*parameter;
        const char* units;
        const char* displayUnit;
        double step;
    };
    void BuildValueRows(PropertyRow& root);
    void BindValues(Fountain* fountain);
    void SetEditors();
    void MapFields(Fountain& fountain);
    std::vector<NumericRow> NumericRows() const;
};
