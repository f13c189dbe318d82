#include "engine/ParticleFieldAction.h"

#include <cmath>

#include "engine/BoundingShapeSwitch.h"
#include "engine/ParticleBuffer.h"

namespace {

constexpr double kCoincident = 1e-10;

// x to the falloff. The falloffs are at least 1, and at exactly 1 the power is x itself:
// pow's result lies within a small fraction of a unit in the last place of the exact x^1,
// which is a double, so it rounds to x. Other whole falloffs keep pow: x x x (or x x x x x)
// rounds at every product and differs from pow's result in the last bit for some x (for a
// falloff of 2 about one x in a thousand, for 3 one in four).
double Falloff(double x, double falloff) { return falloff == 1.0 ? x : std::pow(x, falloff); }

}  // namespace

void ParticleFieldAction::ApplyToGroup(ParticleBuffer& buffer) {
    const std::span<ParticleRecord> records = buffer.Records();

    // Gather the particles that take part and their positions as they are now: every force
    // of this application comes from these positions, and only accelerations change.
    collected_.clear();
    positions_.clear();
    collected_.reserve(records.size());
    positions_.reserve(records.size());
    const BoundingShapeSwitch::Region region(UseBoundingShape, BoundingShape);
    for (uint32_t i = 0; i < records.size(); ++i) {
        const ParticleRecord& record = records[i];
        if (!IsLive(record) || region.Excludes(record.position)) continue;
        collected_.push_back(i);
        positions_.push_back(record.position);
    }
    if (collected_.empty()) return;

    // Build over the gathered positions; must follow the gathering.
    tree_.Build(positions_);

    // Sum every neighbour within reach, taking the particles in the tree's leaf order so that
    // successive queries touch the same cells. A particle's own position comes back at
    // distance 0, where the law gives nothing.
    const double reach = Reach();
    const std::span<const Vec3> points = tree_.Points();
    const std::span<const uint32_t> order = tree_.Order();
    for (size_t k = 0; k < points.size(); ++k) {
        Vec3 sum;
        tree_.VisitWithin(points[k], reach, [&](const Vec3& d, double dist) { sum += ForceLaw(d, dist); });
        records[collected_[order[k]]].acceleration -= sum;
    }
}

Vec3 ParticleFieldAction::ForceLaw(const Vec3& d, double dist) const {
    const double rc = Reach();
    const double rh = 2.0 * HappyRadius.value;
    if (dist >= rc || dist <= kCoincident) return {};
    const Vec3 u = d / dist;
    if (dist < rh) return u * RepelStrength.value * (1.0 - Falloff(dist / rh, RepelFalloff.value));
    // Here rh <= dist < rc, so rc - rh > 0.
    return u * (-AttractStrength.value * Falloff((dist - rh) / (rc - rh), AttractFalloff.value));
}
