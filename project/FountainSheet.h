#pragma once

#include <cstdint>

#include "project/EmitterSheet.h"

template <class T>
class OptionRow;

// The Fountain's sheet, numbered as FountainRow gives: the emitter's rows, then the strands.
class FountainSheet : public EmitterSheet {
public:
    explicit FountainSheet(Control* parent) : EmitterSheet(parent, "Fountain") {}

    void BuildRows() override;
    void BindItem(PropertyGroup* item) override;

    ParameterRow* useStrands = nullptr;
    OptionRow<uint32_t>* strandCount = nullptr;
};
