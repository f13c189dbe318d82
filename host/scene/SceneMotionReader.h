#pragma once

#include <cstdint>
#include <vector>

#include "host/scene/HostEnvelope.h"
#include "host/scene/HostItem.h"
#include "host/scene/SceneLineReader.h"

// The three forms in which scene files store an item's keyed motion, by file version:
// version 1 lists whole keys (every channel's value on one line, then the frame and the
// spline controls), version 2 lists each channel's keys in turn, and later versions write
// one "{ Envelope" block per channel. The first two give rotations in degrees and the first
// counts time in frames; the reader converts both to radians and seconds.
class SceneMotionReader {
public:
    SceneMotionReader(SceneLineReader& lines, int64_t version, double framesPerSecond);

    // Reads the motion whose keyword line ("ObjectMotion" and the like) is the current
    // line into the item's channels; false with the reader's error set when it is malformed.
    bool Read(HostItem& item);

private:
    bool NextLine();
    bool ReadCount(int64_t& count);
    bool ReadBehavior(double value, EndBehavior& out);
    bool AddKey(HostEnvelope& channel, const HostKey& key);
    static void Store(std::vector<HostEnvelope>& channels, HostItem& item);

    bool ReadWholeKeys(HostItem& item);
    bool ReadWholeKey(uint64_t channelCount, std::vector<HostEnvelope>& channels);
    bool ReadEndBehavior(std::vector<HostEnvelope>& channels);

    bool ReadChannelLists(HostItem& item);
    bool ReadChannelList(HostEnvelope& channel, double valueScale);
    bool ReadPrePostBehaviors(uint64_t channelCount, std::vector<HostEnvelope>& channels);

    bool ReadEnvelopes(HostItem& item);
    bool ReadEnvelope(HostEnvelope& channel);
    bool ReadKey(HostEnvelope& channel);
    bool ReadBehaviors(HostEnvelope& channel);

    SceneLineReader& lines_;
    int64_t version_;
    double framesPerSecond_;
    uint32_t motionLine_ = 0;
    std::vector<double> numbers_;
    std::vector<double> values_;
};
