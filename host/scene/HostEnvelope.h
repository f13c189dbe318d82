#pragma once

#include <cstdint>
#include <span>
#include <vector>

// How the curve runs from the previous key into a key; the numbers are the scene file's.
enum class SpanShape : int32_t {
    Tcb = 0,       // Kochanek-Bartels spline from the keys' tension, continuity and bias
    Hermite = 1,   // cubic with the keys' own tangents
    Bezier1D = 2,  // older name of the same cubic; evaluated as Hermite
    Linear = 3,
    Stepped = 4,   // holds the previous key's value up to the key
    Bezier2D = 5,  // cubic Bezier in (time, value) through the keys' handles
};

// What an envelope does before its first key (pre) and after its last (post); the numbers
// are the scene file's.
enum class EndBehavior : int32_t {
    Reset = 0,         // the value 0
    Constant = 1,      // the end key's value
    Repeat = 2,        // the keyed range again and again
    Oscillate = 3,     // the keyed range forwards, then backwards
    OffsetRepeat = 4,  // repeats, each cycle shifted by (last value - first value)
    Linear = 5,        // the straight line along the end key's slope
};

// One key. time in seconds. The tangents of Hermite keys are value changes over the span
// they border (the scene file's convention); Bezier2D handles are (time, value) offsets from
// the key, the incoming one normally pointing back in time.
struct HostKey {
    double time = 0.0;
    double value = 0.0;
    SpanShape shape = SpanShape::Tcb;
    double tension = 0.0;
    double continuity = 0.0;
    double bias = 0.0;
    double inTangent = 0.0;
    double outTangent = 0.0;
    double inHandleTime = 0.0;
    double inHandleValue = 0.0;
    double outHandleTime = 0.0;
    double outHandleValue = 0.0;
};

// One animated channel of a scene item: keys kept in increasing time order, and the
// behaviours outside the keyed range. With no keys it gives its default value everywhere.
class HostEnvelope {
public:
    explicit HostEnvelope(double defaultValue = 0.0) : defaultValue_(defaultValue) {}

    // Inserts the key in time order; a key already at exactly that time is replaced.
    void SetKey(const HostKey& key);
    void Clear() { keys_.clear(); }
    void SetBehaviors(EndBehavior pre, EndBehavior post) {
        pre_ = pre;
        post_ = post;
    }

    std::span<const HostKey> Keys() const { return keys_; }
    EndBehavior Pre() const { return pre_; }
    EndBehavior Post() const { return post_; }
    double DefaultValue() const { return defaultValue_; }

    // The value at time t in seconds.
    double Evaluate(double t) const;

private:
    enum class End { First, Last };

    double EvaluateOutside(double t) const;
    double EvaluateInside(double t) const;
    double EndSlope(End end) const;
    double OutgoingTangent(size_t i) const;
    double IncomingTangent(size_t i) const;
    double BezierSpan(size_t i, double t) const;

    std::vector<HostKey> keys_;
    EndBehavior pre_ = EndBehavior::Constant;
    EndBehavior post_ = EndBehavior::Constant;
    double defaultValue_;
};
