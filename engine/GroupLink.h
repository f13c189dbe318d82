#pragma once

#include <memory>
#include <vector>

#include "engine/Parameter.h"

class ParticleBuffer;

// A link takes part only when its weight exceeds this.
inline constexpr double kLinkWeightTolerance = 1e-10;

// An action's link to a particle group: the weight, a Parameter over [0, 1] (constant 1.0
// when made), and the group. The weight is a gate, not a factor: an action is applied in full
// to every group whose weight exceeds kLinkWeightTolerance at the action's time.
class GroupLink : public Parameter {
public:
    explicit GroupLink(ParticleBuffer& linked) : Parameter(1.0, 0.0, 1.0), group(&linked) {}
    // The weight copied as Parameters copy (its source too), kept to [0, 1]; the same group.
    GroupLink(const GroupLink& other) : Parameter(other), group(other.group) {
        minimum = 0.0;
        maximum = 1.0;
    }

    ParticleBuffer* const group;  // not owned; never null
};

// An action's links in the order they were made; the action owns them.
using GroupLinkList = std::vector<std::unique_ptr<GroupLink>>;
