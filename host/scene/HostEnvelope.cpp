#include "host/scene/HostEnvelope.h"

#include <algorithm>
#include <cmath>

namespace {

// A Bezier handle with (almost) no time offset stands for a (nearly) vertical tangent.
constexpr double kFlatHandle = 1e-5;

struct Point {
    double time;
    double value;
};

// Cubic Bezier through p0..p3 at parameter u.
double BezierAt(double p0, double p1, double p2, double p3, double u) {
    const double v = 1.0 - u;
    return v * v * v * p0 + 3.0 * v * v * u * p1 + 3.0 * v * u * u * p2 + u * u * u * p3;
}

// The slope of a handle (time and value offsets), as a value change over a span.
double HandleTangent(double handleTime, double handleValue, double span) {
    if (std::fabs(handleTime) > kFlatHandle) return handleValue * span / handleTime;
    return handleValue * span * (1.0 / kFlatHandle);
}

}  // namespace

void HostEnvelope::SetKey(const HostKey& key) {
    auto at = std::lower_bound(keys_.begin(), keys_.end(), key.time,
                               [](const HostKey& k, double time) { return k.time < time; });
    if (at != keys_.end() && at->time == key.time) {
        *at = key;
        return;
    }
    keys_.insert(at, key);
}

double HostEnvelope::Evaluate(double t) const {
    if (keys_.empty()) return defaultValue_;
    if (keys_.size() == 1 || std::isnan(t)) return keys_.front().value;
    if (t < keys_.front().time || t > keys_.back().time) return EvaluateOutside(t);
    return EvaluateInside(t);
}

// Repeating behaviours fold t into the keyed range by whole cycles (negative before the
// first key); an odd cycle of Oscillate runs the range backwards.
double HostEnvelope::EvaluateOutside(double t) const {
    const HostKey& first = keys_.front();
    const HostKey& last = keys_.back();
    const bool before = t < first.time;
    const EndBehavior behavior = before ? pre_ : post_;
    switch (behavior) {
        case EndBehavior::Reset:
            return 0.0;
        case EndBehavior::Constant:
            return before ? first.value : last.value;
        case EndBehavior::Linear:
            return before ? first.value + EndSlope(End::First) * (t - first.time)
                          : last.value + EndSlope(End::Last) * (t - last.time);
        case EndBehavior::Repeat:
        case EndBehavior::Oscillate:
        case EndBehavior::OffsetRepeat:
            break;
    }
    const double range = last.time - first.time;
    const double cycles = std::floor((t - first.time) / range);
    // Far from the keys rounding can leave the folded time a hair outside the range.
    double local = std::clamp(t - cycles * range, first.time, last.time);
    if (behavior == EndBehavior::Oscillate && std::fmod(cycles, 2.0) != 0.0) local = first.time + last.time - local;
    const double offset = behavior == EndBehavior::OffsetRepeat ? cycles * (last.value - first.value) : 0.0;
    return EvaluateInside(local) + offset;
}

// t lies within the keyed range. The span's shape is that of the key ending it.
double HostEnvelope::EvaluateInside(double t) const {
    const auto after =
        std::upper_bound(keys_.begin(), keys_.end(), t, [](double time, const HostKey& k) { return time < k.time; });
    if (after == keys_.end()) return keys_.back().value;
    const size_t next = static_cast<size_t>(after - keys_.begin());
    const size_t i = next - 1;
    const HostKey& k0 = keys_[i];
    const HostKey& k1 = keys_[next];
    if (t == k0.time) return k0.value;
    const double u = (t - k0.time) / (k1.time - k0.time);
    switch (k1.shape) {
        case SpanShape::Linear:
            return k0.value + u * (k1.value - k0.value);
        case SpanShape::Stepped:
            return k0.value;
        case SpanShape::Bezier2D:
            return BezierSpan(i, t);
        case SpanShape::Tcb:
        case SpanShape::Hermite:
        case SpanShape::Bezier1D:
            break;
    }
    // Cubic Hermite basis on u in [0, 1].
    const double u2 = u * u;
    const double u3 = u2 * u;
    const double h1 = 2.0 * u3 - 3.0 * u2 + 1.0;
    const double h2 = -2.0 * u3 + 3.0 * u2;
    const double h3 = u3 - 2.0 * u2 + u;
    const double h4 = u3 - u2;
    return h1 * k0.value + h2 * k1.value + h3 * OutgoingTangent(i) + h4 * IncomingTangent(next);
}

// The slope (value per second) that the Linear behaviour continues beyond an end key.
double HostEnvelope::EndSlope(End end) const {
    const size_t last = keys_.size() - 1;
    const size_t spanEnd = end == End::First ? 1 : last;
    const HostKey& k0 = keys_[spanEnd - 1];
    const HostKey& k1 = keys_[spanEnd];
    const double span = k1.time - k0.time;
    if (k1.shape == SpanShape::Linear) return (k1.value - k0.value) / span;
    if (k1.shape == SpanShape::Stepped) return 0.0;
    const double tangent = end == End::First ? OutgoingTangent(0) : IncomingTangent(last);
    return tangent / span;
}

// Tangents are value changes over the span they border. A key's Kochanek-Bartels tangent
// spans from its previous to its next key; the factor span / (next time - previous time)
// rescales it to the one span, so that unevenly spaced keys keep a smooth speed. An end
// key has only its one neighbour to go by.
//
// The tangent leaving key i towards key i + 1, from key i's own parameters.
double HostEnvelope::OutgoingTangent(size_t i) const {
    const HostKey& k0 = keys_[i];
    const HostKey& k1 = keys_[i + 1];
    const double span = k1.time - k0.time;
    const double d = k1.value - k0.value;
    const HostKey* prev = i > 0 ? &keys_[i - 1] : nullptr;
    const double ratio = prev ? span / (k1.time - prev->time) : 1.0;
    switch (k0.shape) {
        case SpanShape::Tcb: {
            const double a = (1.0 - k0.tension) * (1.0 + k0.continuity) * (1.0 + k0.bias);
            const double b = (1.0 - k0.tension) * (1.0 - k0.continuity) * (1.0 - k0.bias);
            return prev ? ratio * (a * (k0.value - prev->value) + b * d) : b * d;
        }
        case SpanShape::Linear:
            return prev ? ratio * (k0.value - prev->value + d) : d;
        case SpanShape::Hermite:
        case SpanShape::Bezier1D:
            return ratio * k0.outTangent;
        case SpanShape::Bezier2D:
            return HandleTangent(k0.outHandleTime, k0.outHandleValue, span);
        case SpanShape::Stepped:
            break;
    }
    return 0.0;
}

// The tangent arriving at key i from key i - 1, from key i's own parameters.
double HostEnvelope::IncomingTangent(size_t i) const {
    const HostKey& k0 = keys_[i - 1];
    const HostKey& k1 = keys_[i];
    const double span = k1.time - k0.time;
    const double d = k1.value - k0.value;
    const HostKey* next = i + 1 < keys_.size() ? &keys_[i + 1] : nullptr;
    const double ratio = next ? span / (next->time - k0.time) : 1.0;
    switch (k1.shape) {
        case SpanShape::Tcb: {
            const double a = (1.0 - k1.tension) * (1.0 - k1.continuity) * (1.0 + k1.bias);
            const double b = (1.0 - k1.tension) * (1.0 + k1.continuity) * (1.0 - k1.bias);
            return next ? ratio * (b * (next->value - k1.value) + a * d) : a * d;
        }
        case SpanShape::Linear:
            return next ? ratio * (next->value - k1.value + d) : d;
        case SpanShape::Hermite:
        case SpanShape::Bezier1D:
            return ratio * k1.inTangent;
        case SpanShape::Bezier2D:
            return HandleTangent(k1.inHandleTime, k1.inHandleValue, span);
        case SpanShape::Stepped:
            break;
    }
    return 0.0;
}

// The span from key i to key i + 1 as a Bezier curve in (time, value). The leaving handle
// is key i's own when it is a Bezier key, else a third of the span along its outgoing
// tangent. The curve's parameter for time t is found by bisection: time runs from the
// first key's to the second's, so a parameter always brackets t; 64 halvings reach the
// last bit of a double.
double HostEnvelope::BezierSpan(size_t i, double t) const {
    const HostKey& k0 = keys_[i];
    const HostKey& k1 = keys_[i + 1];
    const double span = k1.time - k0.time;
    const Point p1 = k0.shape == SpanShape::Bezier2D ? Point{k0.time + k0.outHandleTime, k0.value + k0.outHandleValue}
                                                     : Point{k0.time + span / 3.0, k0.value + OutgoingTangent(i) / 3.0};
    const Point p2{k1.time + k1.inHandleTime, k1.value + k1.inHandleValue};
    double low = 0.0;
    double high = 1.0;
    for (int step = 0; step < 64; ++step) {
        const double middle = 0.5 * (low + high);
        if (BezierAt(k0.time, p1.time, p2.time, k1.time, middle) < t)
            low = middle;
        else
            high = middle;
    }
    return BezierAt(k0.value, p1.value, p2.value, k1.value, 0.5 * (low + high));
}
