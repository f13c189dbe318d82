#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/Envelope.h"

// A key at time with one value per channel, ending a spline segment (1) or a linear one (0);
// tension, continuity and bias as a new key has them.
inline std::unique_ptr<EnvelopeKey> Key(double time, std::vector<double> values, int32_t spline = 1) {
    auto key = std::make_unique<EnvelopeKey>(static_cast<uint32_t>(values.size()));
    key->time = time;
    key->values = std::move(values);
    key->spline = spline;
    return key;
}
