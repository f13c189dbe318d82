#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <span>
#include <vector>

#include "engine/ValueSource.h"

class ProjectFileStream;

// What an envelope does after its last key. Files may hold other numbers; they behave as
// Stop.
enum class EnvelopeEndBehavior : int32_t {
    Stop = 0,      // the last key's values hold
    Repeat = 1,    // the keys' span repeats
    Reset = 2,     // every channel falls to 0, clamped into the range
    PingPong = 3,  // the span runs forwards, then backwards
};

// One key: a time and one value per channel, with the TCB parameters of the key and the
// kind of the segment that ends at it.
struct EnvelopeKey {
    explicit EnvelopeKey(uint32_t channels) : values(channels, 0.0) {}

    double time = 0.0;           // seconds
    std::vector<double> values;  // one per channel of the envelope
    int32_t spline = 1;          // 1: the segment ending here is a TCB spline; 0: it is linear
    double tension = 0.0;
    double continuity = 0.0;
    double bias = 0.0;
};

// Why an envelope file was not read or written. The envelope is unchanged by any failed read.
enum class EnvelopeFileStatus {
    kOk,
    kUnknownForm,         // the first word is none of the envelope forms
    kUnknownVersion,      // a motion or envelope form of a version other than 1 or 2
    kBadChannelCount,     // a channel count below 1
    kWrongChannelCount,   // a count other than the envelope's own
    kBadNumber,           // a number that does not scan or is not finite
    kTruncated,           // the file ends before the keys it announces
    kWriteFailed,
};

// A short English description of a status, for messages to the user.
const char* DescribeEnvelopeFileStatus(EnvelopeFileStatus status);

// A TCB animation curve of one or more channels: keys in ascending time, interpolated by
// Kochanek-Bartels Hermite splines or linearly, with an end behaviour after the last key,
// a value range, a time offset and a display scale for the editors.
//
// Invariants: every key has Channels() values; the keys stand in strictly ascending time
// (InsertKey refuses a key at the time of another). Whoever edits a key's time in place must
// keep that order (take the key out and insert it again).
class Envelope : public ValueSource {
public:
    // No keys, end behaviour Stop, time offset 0. channels is at least 1.
    Envelope(uint32_t channels, double minimum, double maximum, double displayScale);
    Envelope(const Envelope& other);
    Envelope& operator=(const Envelope&) = delete;
    ~Envelope() override;

    // Becomes a copy of other: channel count, end behaviour, range, display scale, time
    // offset, the last evaluated state and a copy of every key.
    void Assign(const Envelope& other);

    // Evaluates every channel at t + timeOffset into Current() and Velocity() (per second)
    // and returns channel 0. Never NaN: a result that is not a number becomes 0 clamped into
    // the range.
    double Evaluate(double t) override;
    // The same for a caller that evaluates many times in rising order (a curve drawn column
    // by column): `segment` carries the place of the last segment found from one call to the
    // next, so that the walk over the keys goes on from there instead of from the first key.
    // Start it at 0; any value is safe, a stale one only costs a search.
    double Evaluate(double t, size_t& segment);

    virtual void ClearKeys();
    // Takes the key and inserts it before the first key with a later time. A key at the time
    // of an existing key is refused and freed. Returns the key as listed, or null when
    // refused. The key must have Channels() values.
    EnvelopeKey* InsertKey(std::unique_ptr<EnvelopeKey> key);
    // Takes the key out of the list and frees it; false when it is not one of ours.
    bool RemoveKey(const EnvelopeKey* key);
    // Takes the key out of the list and hands it over (to change its time and insert it
    // again); null when it is not one of ours.
    std::unique_ptr<EnvelopeKey> TakeKey(const EnvelopeKey* key);

    // First key at or after t; null when none.
    EnvelopeKey* FirstKeyAtOrAfter(double t) const;
    // Last key at or before t; null when none.
    EnvelopeKey* LastKeyAtOrBefore(double t) const;
    // Null unless a key lies in [a, b]; the only one there, or the one nearer to the middle
    // among the keys on either side of it (the earlier on a tie).
    EnvelopeKey* NearestKeyInRange(double a, double b) const;

    uint32_t Channels() const { return channels_; }
    // The keys in time order. The pointers stay valid until the key is removed or the keys
    // are cleared.
    std::span<const std::unique_ptr<EnvelopeKey>> Keys() const { return keys_; }
    // The values and the time of the last evaluation (the time asked, before the offset).
    const EnvelopeKey& Current() const { return current_; }
    // The derivative of every channel at the last evaluated time, per second.
    const EnvelopeKey& Velocity() const { return velocity_; }

    // Writes the envelope-file form at the file's position; CR LF line ends, C locale. The
    // caller opens the file in binary mode.
    EnvelopeFileStatus Save(std::FILE* file) const;
    // Reads one envelope in the envelope-file form or a LightWave envelope or motion form from
    // the file's position and leaves the position after it, so that a second envelope saved
    // into the same file can be read next. Only a whole valid envelope of this envelope's
    // channel count is taken: its keys replace ours (in time order, later keys at the time of
    // an earlier one dropped). Otherwise nothing changes.
    EnvelopeFileStatus Load(std::FILE* file);

    EnvelopeEndBehavior endBehavior = EnvelopeEndBehavior::Stop;
    double minimum;       // every evaluated value is clamped into [minimum, maximum]
    double maximum;
    double displayScale;  // how the editors show values; not used in evaluation, not saved
    double timeOffset = 0.0;  // seconds added to every time before evaluation

private:
    friend int ReadEnvelope(ProjectFileStream& stream, Envelope& envelope);

    void TakeKeysFrom(Envelope& other);
    // Maps a time after the last key back into the keys' span; false for Reset, which has
    // then set the state itself.
    bool WrapTime(double& g);
    // The index of the first key at or after g (the size when there is none), searched from
    // the key at `from` on.
    size_t SegmentEnd(double g, size_t from) const;
    void SetResetState(double g);
    void Interpolate(size_t previous, size_t next, double g);
    void OutgoingTangent(size_t key, size_t next, std::vector<double>& tangent) const;
    void IncomingTangent(size_t previous, size_t key, std::vector<double>& tangent) const;
    void Hold(const std::vector<double>& values);
    void ClampCurrent();

    uint32_t channels_;
    std::vector<std::unique_ptr<EnvelopeKey>> keys_;
    EnvelopeKey current_;
    EnvelopeKey velocity_;
    std::vector<double> outgoing_;  // scratch tangents of Evaluate, so that it never allocates
    std::vector<double> incoming_;
};

// The project-file block of an envelope, inside the block the caller opened: "Channels", an
// "EndBehavior" word, then one "Key" line per key: time, SPLINE or LINEAR, the values, and
// the key's tension, continuity and bias. Returns the first failed write's code or kStreamOk.
int WriteEnvelope(ProjectFileStream& stream, const Envelope& envelope);
// Opens the block and reads it to its end. The keys read replace the envelope's when the
// block closed and its "Channels" line, if any, gave the envelope's own count; otherwise the
// envelope is unchanged. Returns the block opening's error, kStreamSyntaxError for a block
// of another channel count, the stream's code when the file ended inside the block, else
// kStreamOk.
int ReadEnvelope(ProjectFileStream& stream, Envelope& envelope);
