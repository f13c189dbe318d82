#pragma once

#include <cstdint>
#include <cstring>

#include "engine/ParticleBuffer.h"
#include "engine/ParticleRecord.h"

// FNV-1a over every field's bytes in turn, those of a record, its collision and its details in
// the order of one whole particle, so that padding never enters (the contact record only as there or
// not; a caller that wants its values adds them).
class RecordHash {
public:
    template <class T>
    void Add(const T& value) {
        unsigned char bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));
        for (unsigned char byte : bytes) hash_ = (hash_ ^ byte) * 1099511628211ull;
    }
    void AddRecord(const ParticleRecord& r, const ParticleCollision& c, const ParticleDetails& d) {
        Add(r.birthTime);
        Add(r.deathTime);
        Add(d.birthPosition);
        Add(r.position);
        Add(r.velocity);
        Add(r.acceleration);
        Add(r.previousPosition);
        Add(r.flags);
        Add(r.finalColor);
        Add(r.baseColor);
        Add(r.colorLayers);
        Add(d.size);
        Add(r.chainLink);
        Add(d.strandParameter);
        Add(c.collisionTime);
        Add(c.collisionColorDuration);
        Add(c.contact != nullptr);
        Add(d.orientation);
    }
    // Every record of the group with its collision and details, in index order.
    void AddGroup(const ParticleBuffer& group) {
        for (uint32_t i = 0; i < group.Count(); ++i)
            AddRecord(group.Records()[i], group.Collisions()[i], group.Details()[i]);
    }
    uint64_t Value() const { return hash_; }

private:
    uint64_t hash_ = 14695981039346656037ull;
};
