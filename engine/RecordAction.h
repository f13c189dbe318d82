#pragma once

#include <cstdint>

#include "engine/ParticleAction.h"

// An action whose work on a record reads and writes that record alone: the Simulation may
// run it block by block together with its neighbours in the action list, and on several
// threads. A subclass implements ApplyToRecords (and FinishGroup when some of its work must
// follow that on the whole buffer); the work on a whole buffer is the same, in one call.
class RecordAction : public ParticleAction {
public:
    // EachRecord; a subclass that draws random numbers or, in some states, reads other
    // records says so.
    RecordAccess Access() const override { return RecordAccess::EachRecord; }
    // ApplyToRecords over every record, then FinishGroup.
    void ApplyToGroup(ParticleBuffer& buffer) final;
};
