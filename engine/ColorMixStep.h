#pragma once

#include "engine/ParticleAction.h"

// Writes every record's final colour: the base colour with the three colour layers mixed
// over it in order (collision, assembler, death fade), the last step of each sub-step.
class ColorMixStep : public ParticleAction {
public:
    ColorMixStep() { order = ActionOrder::kColorMix; }
    void ApplyToGroup(ParticleBuffer& buffer) override;
};
