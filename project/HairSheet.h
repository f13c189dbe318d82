#pragma once

#include <cstdint>

#include "project/EmitterSheet.h"

template <class T>
class OptionRow;

// The Hair's sheet, numbered as HairRow gives: the emitter's rows with "Growth Rate" for the
// birth rate, then the strand count and the strands' dynamics.
class HairSheet : public EmitterSheet {
public:
    explicit HairSheet(Control* parent) : EmitterSheet(parent, "FountainHair") {}

    void BuildRows() override;
    void BindItem(PropertyGroup* item) override;

    OptionRow<uint32_t>* strandCount = nullptr;
    ParameterRow* anchorRoots = nullptr;
    ParameterRow* useConstraints = nullptr;
    ParameterRow* linearStrength = nullptr;
    ParameterRow* angularStrength = nullptr;
};
