#pragma once

#include <cstdint>
#include <limits>
#include <memory>

#include "engine/ValueSource.h"

class Envelope;
class LayoutItemChannelSource;
class ProjectFileStream;

// The maximum of a value that has only a lower limit.
inline constexpr double kNoUpperLimit = std::numeric_limits<double>::max();

// A value clamped to a range that may come from a source. Actions evaluate it at every
// time they are given, then read `value`.
class AnimatedValue {
public:
    AnimatedValue() = default;
    AnimatedValue(double value, double minimum, double maximum) : value(value), minimum(minimum), maximum(maximum) {}
    // Copies the value and the range; the copy has no source.
    AnimatedValue(const AnimatedValue& other) : value(other.value), minimum(other.minimum), maximum(other.maximum) {}
    AnimatedValue& operator=(const AnimatedValue&) = delete;
    virtual ~AnimatedValue() = default;

    // With a source, value := its value at t; then value is clamped: below the minimum it
    // becomes the minimum, else above the maximum the maximum (a value that is not a number
    // becomes 0 first). Returns value.
    virtual double Evaluate(double t);

    ValueSource* Source() const { return source_.get(); }

    double value = 0.0;  // the current value; the constant when there is no source
    double minimum = std::numeric_limits<double>::lowest();
    double maximum = std::numeric_limits<double>::max();

protected:
    std::unique_ptr<ValueSource> source_;  // owned; null for a constant
};

// Where a Parameter's value comes from. HostEnvelope and Equation are known to the project
// file but never created: asking for them gives Constant.
enum class ParameterKind : int32_t {
    Constant = 0,
    LayoutItem = 1,    // one motion channel of a Layout item (LayoutItemChannelSource)
    HostEnvelope = 2,
    Equation = 3,
    Envelope = 4,      // the system's own one-channel TCB envelope
};

// The animatable value of a numeric property: a constant, a Layout-item channel or an
// envelope, clamped to its range.
class Parameter : public AnimatedValue {
public:
    Parameter() = default;
    Parameter(double value, double minimum, double maximum) : AnimatedValue(value, minimum, maximum) {}
    // The value and the range, and a source of the same kind: a Layout-item source on the
    // same item and channel (with a registry reference of its own), or a deep copy of the
    // envelope with this Parameter's range.
    Parameter(const Parameter& other);

    ParameterKind Kind() const { return kind_; }
    // Nothing when the kind is the current one. Otherwise the source is replaced: a
    // Layout-item source without an item on channel 0, or an envelope of one channel over
    // this Parameter's range with display scale 1 and no keys; any other kind gives Constant
    // without a source. The value is kept.
    void SetKind(ParameterKind kind);

    // The source of its kind, or null when the Parameter is of another kind.
    LayoutItemChannelSource* LayoutItemSource() const;
    Envelope* EnvelopeSource() const;

private:
    ParameterKind kind_ = ParameterKind::Constant;
};

// Ends the key line the caller began (ProjectFileStream::WriteKey) with the Parameter's
// form: "C" and the value with six decimals; "LAYOUTITEM 1" and a block with the item's
// "Name" and "Channel" when one is chosen; "BXENVELOPE 1" and the envelope's block. Returns
// the first failed write's code, else kStreamOk.
int WriteParameter(ProjectFileStream& stream, const Parameter& parameter);
// Reads the rest of the key line the caller's keyword loop stopped on, and the block that
// belongs to it. "C" sets only the value; "LAYOUTITEM 1" and "BXENVELOPE 1" make the
// Parameter of that kind and read its block (a Layout item by name from the current
// registry, when there is one); other words and versions change nothing and leave their
// block to the caller's loop, which skips it. Returns the line read's code.
int ReadParameter(ProjectFileStream& stream, Parameter& parameter);
