#pragma once

#include "engine/RecordAction.h"

// Keeps every record's position as its previous position, then position += velocity x dt for
// live records that are not frozen: the second half of the semi-implicit Euler step, with the
// velocity just integrated. Collision then tests the path from the previous position.
class IntegratePositionStep : public RecordAction {
public:
    IntegratePositionStep() { order = ActionOrder::kIntegratePosition; }
    void ApplyToRecords(ParticleBuffer& buffer, uint32_t begin, uint32_t end) override;
};
