#pragma once

#include "engine/RecordAction.h"

// Writes every record's final colour: the base colour with the three colour layers mixed
// over it in order (collision, assembler, death fade), the last step of each sub-step.
class ColorMixStep : public RecordAction {
public:
    ColorMixStep() { order = ActionOrder::kColorMix; }
    void ApplyToRecords(ParticleBuffer& buffer, uint32_t begin, uint32_t end) override;
};
