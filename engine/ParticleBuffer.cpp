#include "engine/ParticleBuffer.h"

#include <new>

namespace {

// Counts every buffer ever constructed in the module; never reset.
uint32_t gNextSerialId = 1;

uint32_t TakeSerialId() { return gNextSerialId++; }

}  // namespace

ParticleBuffer::ParticleBuffer() : serialId(TakeSerialId()) {}

ParticleBuffer::ParticleBuffer(const ParticleBuffer& other)
    : name(other.name),
      effectObjectType(other.effectObjectType),
      sourceFiles(other.sourceFiles),
      serialId(TakeSerialId()),
      simulate(other.simulate) {
    Resize(other.count_);
}

void ParticleBuffer::Reset(double t) {
    for (ParticleRecord& record : Records()) SetFreeState(record);
    firstFreeCandidate_ = 0;
    time_ = t;
}

bool ParticleBuffer::Resize(uint32_t n) {
    records_.reset();
    contacts_.reset();
    count_ = 0;
    if (n > 0) {
        // A group's particle count comes from the user; a count the machine cannot hold
        // leaves the group empty rather than ending the host.
        records_.reset(new (std::nothrow) ParticleRecord[n]);
        contacts_.reset(new (std::nothrow) ContactRecord[n]);
        if (records_ != nullptr && contacts_ != nullptr) count_ = n;
        if (count_ == 0) {
            records_.reset();
            contacts_.reset();
        }
    }
    Reset(0.0);
    return count_ > 0;
}
