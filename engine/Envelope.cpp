#include "engine/Envelope.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace {

// Spans of keys this short are treated as a single time: repeating them would divide by
// (nearly) zero.
constexpr double kShortestSpan = 1e-10;

// The Hermite basis as rows of coefficients for (P0, P1, T0, T1): value rows for s^3, s^2,
// s and 1, and velocity rows (the derivative by s) for s^2, s and 1.
constexpr double kValueBasis[4][4] = {{2, -2, 1, 1}, {-3, 3, -2, -1}, {0, 0, 1, 0}, {1, 0, 0, 0}};
constexpr double kVelocityBasis[3][4] = {{6, -6, 3, 3}, {-6, 6, -4, -2}, {0, 0, 1, 0}};

double Row(const double (&row)[4], double p0, double p1, double t0, double t1) {
    return row[0] * p0 + row[1] * p1 + row[2] * t0 + row[3] * t1;
}

bool KnownSpline(int32_t spline) { return spline == 0 || spline == 1; }

}  // namespace

Envelope::Envelope(uint32_t channels, double minimum, double maximum, double displayScale)
    : minimum(minimum),
      maximum(maximum),
      displayScale(displayScale),
      channels_(channels),
      current_(channels),
      velocity_(channels),
      outgoing_(channels),
      incoming_(channels) {
    assert(channels >= 1);
}

Envelope::Envelope(const Envelope& other)
    : ValueSource(other),
      endBehavior(other.endBehavior),
      minimum(other.minimum),
      maximum(other.maximum),
      displayScale(other.displayScale),
      timeOffset(other.timeOffset),
      channels_(other.channels_),
      current_(other.current_),
      velocity_(other.velocity_),
      outgoing_(other.channels_),
      incoming_(other.channels_) {
    keys_.reserve(other.keys_.size());
    for (const auto& key : other.keys_) keys_.push_back(std::make_unique<EnvelopeKey>(*key));
}

Envelope::~Envelope() { Envelope::ClearKeys(); }

void Envelope::Assign(const Envelope& other) {
    if (&other == this) return;
    channels_ = other.channels_;
    endBehavior = other.endBehavior;
    minimum = other.minimum;
    maximum = other.maximum;
    displayScale = other.displayScale;
    timeOffset = other.timeOffset;
    current_ = other.current_;
    velocity_ = other.velocity_;
    outgoing_.assign(channels_, 0.0);
    incoming_.assign(channels_, 0.0);
    ClearKeys();
    for (const auto& key : other.keys_) keys_.push_back(std::make_unique<EnvelopeKey>(*key));
}

void Envelope::ClearKeys() { keys_.clear(); }

EnvelopeKey* Envelope::InsertKey(std::unique_ptr<EnvelopeKey> key) {
    assert(key != nullptr && key->values.size() == channels_);
    auto place = keys_.begin();
    for (; place != keys_.end(); ++place) {
        if ((*place)->time == key->time) return nullptr;
        if ((*place)->time > key->time) break;
    }
    return keys_.insert(place, std::move(key))->get();
}

bool Envelope::RemoveKey(const EnvelopeKey* key) { return TakeKey(key) != nullptr; }

std::unique_ptr<EnvelopeKey> Envelope::TakeKey(const EnvelopeKey* key) {
    const auto found = std::find_if(keys_.begin(), keys_.end(), [&](const auto& k) { return k.get() == key; });
    if (found == keys_.end()) return nullptr;
    std::unique_ptr<EnvelopeKey> taken = std::move(*found);
    keys_.erase(found);
    return taken;
}

void Envelope::TakeKeysFrom(Envelope& other) {
    assert(other.channels_ == channels_);
    keys_ = std::move(other.keys_);
    other.keys_.clear();
}

EnvelopeKey* Envelope::FirstKeyAtOrAfter(double t) const {
    for (const auto& key : keys_)
        if (key->time >= t) return key.get();
    return nullptr;
}

EnvelopeKey* Envelope::LastKeyAtOrBefore(double t) const {
    for (auto key = keys_.rbegin(); key != keys_.rend(); ++key)
        if ((*key)->time <= t) return key->get();
    return nullptr;
}

EnvelopeKey* Envelope::NearestKeyInRange(double a, double b) const {
    EnvelopeKey* only = nullptr;
    int inRange = 0;
    for (const auto& key : keys_) {
        if (key->time < a || key->time > b) continue;
        only = key.get();
        ++inRange;
    }
    if (inRange <= 1) return only;
    const double middle = a + (b - a) / 2.0;
    EnvelopeKey* after = FirstKeyAtOrAfter(middle);
    EnvelopeKey* before = LastKeyAtOrBefore(middle);
    if (after == nullptr) return before;
    if (before == nullptr) return after;
    return middle - before->time <= after->time - middle ? before : after;
}

// ---- Evaluation ----

double Envelope::Evaluate(double t) {
    size_t segment = 0;
    return Evaluate(t, segment);
}

double Envelope::Evaluate(double t, size_t& segment) {
    double g = t + timeOffset;
    if (!keys_.empty() && g > keys_.back()->time && !WrapTime(g)) return current_.values[0];

    // The segment (P, N] that holds g: N is the first key at or after g, P the one before.
    const size_t next = SegmentEnd(g, segment);
    segment = next;
    const bool hasNext = next < keys_.size();
    const bool hasPrevious = hasNext ? next > 0 : !keys_.empty() && keys_.back()->time < g;

    if (hasPrevious && hasNext) {
        Interpolate(next - 1, next, g);
    } else if (hasNext) {
        Hold(keys_[next]->values);  // at or before the first key
    } else if (hasPrevious) {
        Hold(keys_.back()->values);  // after the last key, Stop
    } else {
        // No keys, or a time that compares with none of them (not a number).
        std::fill(current_.values.begin(), current_.values.end(), minimum);
        std::fill(velocity_.values.begin(), velocity_.values.end(), 0.0);
    }
    ClampCurrent();
    current_.time = t;
    return current_.values[0];
}

// Walks on from the key at `from` while the keys lie before g; a start that is not before g
// (a time that went back, a wrap, a stale cursor) is replaced by a binary search. A time that
// is not a number compares with no key and ends at the end either way.
size_t Envelope::SegmentEnd(double g, size_t from) const {
    const auto before = [g](const std::unique_ptr<EnvelopeKey>& key) { return !(key->time >= g); };
    if (from > keys_.size() || (from > 0 && !before(keys_[from - 1])))
        return static_cast<size_t>(std::partition_point(keys_.begin(), keys_.end(), before) - keys_.begin());
    size_t next = from;
    while (next < keys_.size() && before(keys_[next])) ++next;
    return next;
}

bool Envelope::WrapTime(double& g) {
    const double first = keys_.front()->time;
    const double span = keys_.back()->time - first;
    switch (endBehavior) {
        case EnvelopeEndBehavior::Repeat:
            if (span > kShortestSpan) g = first + std::fmod(g - first, span);
            return true;
        case EnvelopeEndBehavior::PingPong: {
            if (span <= kShortestSpan) return true;
            const double v = std::fmod(g - first, 2.0 * span);
            g = first + (v <= span ? v : 2.0 * span - v);
            return true;
        }
        case EnvelopeEndBehavior::Reset:
            SetResetState(g);
            return false;
        default:
            return true;  // Stop: the last key's values hold
    }
}

void Envelope::SetResetState(double g) {
    std::fill(current_.values.begin(), current_.values.end(), 0.0);
    std::fill(velocity_.values.begin(), velocity_.values.end(), 0.0);
    ClampCurrent();
    current_.time = g;
}

// Hermite interpolation of every channel between the keys at `previous` and `next`.
void Envelope::Interpolate(size_t previous, size_t next, double g) {
    const EnvelopeKey& p = *keys_[previous];
    const EnvelopeKey& n = *keys_[next];
    OutgoingTangent(previous, next, outgoing_);
    IncomingTangent(previous, next, incoming_);
    const double d = n.time - p.time;
    const double s = d != 0.0 ? (g - p.time) / d : 0.0;
    for (uint32_t i = 0; i < channels_; ++i) {
        const double p0 = p.values[i], p1 = n.values[i], t0 = outgoing_[i], t1 = incoming_[i];
        current_.values[i] = s * s * s * Row(kValueBasis[0], p0, p1, t0, t1) +
                             s * s * Row(kValueBasis[1], p0, p1, t0, t1) + s * Row(kValueBasis[2], p0, p1, t0, t1) +
                             Row(kValueBasis[3], p0, p1, t0, t1);
        const double slope = s * s * Row(kVelocityBasis[0], p0, p1, t0, t1) +
                             s * Row(kVelocityBasis[1], p0, p1, t0, t1) + Row(kVelocityBasis[2], p0, p1, t0, t1);
        velocity_.values[i] = d != 0.0 ? slope / d : 0.0;
    }
}

// The Kochanek-Bartels tangent leaving `key` towards `next`, scaled by the share of the
// key's two neighbouring intervals that the segment takes; the chord on the open side of
// the first key and for a linear segment. The segment's kind is that of the key ending it.
void Envelope::OutgoingTangent(size_t key, size_t next, std::vector<double>& tangent) const {
    const EnvelopeKey& k = *keys_[key];
    const EnvelopeKey& n = *keys_[next];
    if (!KnownSpline(n.spline)) {
        std::fill(tangent.begin(), tangent.end(), 0.0);
        return;
    }
    if (n.spline == 0 || key == 0) {
        for (uint32_t i = 0; i < channels_; ++i) tangent[i] = n.values[i] - k.values[i];
        return;
    }
    const EnvelopeKey& prev = *keys_[key - 1];
    const double a = (1.0 - k.tension) * (1.0 + k.continuity) * (1.0 + k.bias) / 2.0;
    const double e = (1.0 - k.tension) * (1.0 - k.continuity) * (1.0 - k.bias) / 2.0;
    const double h = 2.0 * (n.time - k.time) / (n.time - prev.time);
    for (uint32_t i = 0; i < channels_; ++i)
        tangent[i] = h * (a * (k.values[i] - prev.values[i]) + e * (n.values[i] - k.values[i]));
}

// The tangent arriving at `key` from `previous`; the chord on the open side of the last key
// and for a linear segment.
void Envelope::IncomingTangent(size_t previous, size_t key, std::vector<double>& tangent) const {
    const EnvelopeKey& p = *keys_[previous];
    const EnvelopeKey& k = *keys_[key];
    if (!KnownSpline(k.spline)) {
        std::fill(tangent.begin(), tangent.end(), 0.0);
        return;
    }
    if (k.spline == 0 || key + 1 == keys_.size()) {
        for (uint32_t i = 0; i < channels_; ++i) tangent[i] = k.values[i] - p.values[i];
        return;
    }
    const EnvelopeKey& next = *keys_[key + 1];
    const double a = (1.0 - k.tension) * (1.0 - k.continuity) * (1.0 + k.bias) / 2.0;
    const double e = (1.0 - k.tension) * (1.0 + k.continuity) * (1.0 - k.bias) / 2.0;
    const double h = 2.0 * (k.time - p.time) / (next.time - p.time);
    for (uint32_t i = 0; i < channels_; ++i)
        tangent[i] = h * (a * (k.values[i] - p.values[i]) + e * (next.values[i] - k.values[i]));
}

void Envelope::Hold(const std::vector<double>& values) {
    std::copy(values.begin(), values.end(), current_.values.begin());
    std::fill(velocity_.values.begin(), velocity_.values.end(), 0.0);
}

// Below the minimum becomes the minimum, else above the maximum the maximum. A value that
// is not a number (overflowing keys, a time that is not a number) would pass both tests, so
// it becomes 0 clamped the same way, as Reset gives.
void Envelope::ClampCurrent() {
    for (uint32_t i = 0; i < channels_; ++i) {
        double& value = current_.values[i];
        if (std::isnan(value)) value = 0.0;
        if (value < minimum) {
            value = minimum;
        } else if (value > maximum) {
            value = maximum;
        }
        if (std::isnan(velocity_.values[i])) velocity_.values[i] = 0.0;
    }
}

const char* DescribeEnvelopeFileStatus(EnvelopeFileStatus status) {
    switch (status) {
        case EnvelopeFileStatus::kOk: return "envelope read";
        case EnvelopeFileStatus::kUnknownForm: return "not an envelope file";
        case EnvelopeFileStatus::kUnknownVersion: return "an envelope file of an unknown version";
        case EnvelopeFileStatus::kBadChannelCount: return "the envelope file has no channels";
        case EnvelopeFileStatus::kWrongChannelCount: return "the envelope file has another number of channels";
        case EnvelopeFileStatus::kBadNumber: return "the envelope file holds a value that is not a number";
        case EnvelopeFileStatus::kTruncated: return "the envelope file ends before its last key";
        case EnvelopeFileStatus::kWriteFailed: return "the envelope file could not be written";
    }
    return "unknown envelope file status";
}
