#include "host/scene/SceneMotionReader.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "foundation/Vec3.h"

namespace {

// Position, rotation and scale: the channels that item motions hold in every form. Further
// channels that a file may list are read for their syntax and not kept.
constexpr int64_t kItemChannels = 9;
constexpr double kRadiansPerDegree = kPi / 180.0;

bool IsRotation(int64_t channel) { return channel >= 3 && channel <= 5; }

// A number that stands for a code from 0 to highest.
bool AsCode(double value, int highest, int& out) {
    if (value != std::floor(value) || value < 0.0 || value > highest) return false;
    out = static_cast<int>(value);
    return true;
}

std::vector<HostEnvelope> ChannelsLike(const HostItem& item) {
    std::vector<HostEnvelope> channels;
    for (int64_t c = 0; c < kItemChannels; ++c)
        channels.emplace_back(item.Channel(static_cast<MotionChannel>(c)).DefaultValue());
    return channels;
}

std::string Text(double value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.17g", value);
    return buffer;
}

}  // namespace

SceneMotionReader::SceneMotionReader(SceneLineReader& lines, int64_t version, double framesPerSecond)
    : lines_(lines), version_(version), framesPerSecond_(framesPerSecond) {}

bool SceneMotionReader::Read(HostItem& item) {
    motionLine_ = lines_.LineNumber();
    if (version_ <= 1) return ReadWholeKeys(item);
    if (version_ == 2) return ReadChannelLists(item);
    return ReadEnvelopes(item);
}

bool SceneMotionReader::NextLine() {
    if (lines_.AdvanceToContent()) return true;
    return lines_.FailAt(motionLine_, "the motion is cut short by the end of the file");
}

bool SceneMotionReader::ReadCount(int64_t& count) {
    if (!NextLine()) return false;
    std::string_view line = lines_.Line();
    const std::string_view token = SceneLineReader::TakeWord(line);
    if (!line.empty()) return lines_.Fail("expected a count alone on the line");
    if (!lines_.ParseInteger(token, count)) return false;
    if (count < 0) return lines_.Fail("a count cannot be negative");
    return true;
}

bool SceneMotionReader::ReadBehavior(double value, EndBehavior& out) {
    int code = 0;
    if (!AsCode(value, 5, code)) return lines_.Fail("an end behaviour is a code from 0 to 5, not " + Text(value));
    out = static_cast<EndBehavior>(code);
    return true;
}

// Keys come in increasing time; two at one time would make a span of no length.
bool SceneMotionReader::AddKey(HostEnvelope& channel, const HostKey& key) {
    const auto keys = channel.Keys();
    if (!keys.empty() && key.time <= keys.back().time)
        return lines_.Fail("key times must increase: " + Text(key.time) + " follows " + Text(keys.back().time));
    channel.SetKey(key);
    return true;
}

void SceneMotionReader::Store(std::vector<HostEnvelope>& channels, HostItem& item) {
    for (int64_t c = 0; c < kItemChannels; ++c) item.Channel(static_cast<MotionChannel>(c)) = std::move(channels[c]);
}

// Version 1: the channel count, the key count, then two lines per key: every channel's
// value, and "frame linear tension continuity bias". "EndBehavior" may follow (0 reset,
// 1 stop, 2 repeat) and applies after the last key of every channel.
bool SceneMotionReader::ReadWholeKeys(HostItem& item) {
    int64_t channelCount = 0;
    int64_t keyCount = 0;
    if (!ReadCount(channelCount) || !ReadCount(keyCount)) return false;
    std::vector<HostEnvelope> channels = ChannelsLike(item);
    for (int64_t k = 0; k < keyCount; ++k)
        if (!ReadWholeKey(static_cast<uint64_t>(channelCount), channels)) return false;
    if (lines_.PeekKeyword() == "EndBehavior" && !ReadEndBehavior(channels)) return false;
    Store(channels, item);
    return true;
}

bool SceneMotionReader::ReadWholeKey(uint64_t channelCount, std::vector<HostEnvelope>& channels) {
    if (!NextLine() || !lines_.ParseNumbers(lines_.Line(), channelCount, values_)) return false;
    if (!NextLine() || !lines_.ParseNumbers(lines_.Line(), 5, numbers_)) return false;
    HostKey key;
    key.time = numbers_[0] / framesPerSecond_;
    key.shape = numbers_[1] != 0.0 ? SpanShape::Linear : SpanShape::Tcb;
    key.tension = numbers_[2];
    key.continuity = numbers_[3];
    key.bias = numbers_[4];
    const auto kept = std::min<uint64_t>(channelCount, kItemChannels);
    for (uint64_t c = 0; c < kept; ++c) {
        key.value = values_[c] * (IsRotation(c) ? kRadiansPerDegree : 1.0);
        if (!AddKey(channels[c], key)) return false;
    }
    return true;
}

bool SceneMotionReader::ReadEndBehavior(std::vector<HostEnvelope>& channels) {
    lines_.AdvanceToContent();
    int64_t code = 0;
    if (!lines_.ParseInteger(lines_.Rest(), code)) return false;
    constexpr EndBehavior kByCode[] = {EndBehavior::Reset, EndBehavior::Constant, EndBehavior::Repeat};
    if (code < 0 || code > 2) return lines_.Fail("EndBehavior is 0, 1 or 2, not " + std::to_string(code));
    for (HostEnvelope& channel : channels) channel.SetBehaviors(channel.Pre(), kByCode[code]);
    return true;
}

// Version 2: the channel count, then per channel its key count and one line per key:
// "value time shape tension continuity bias". "Pre/PostBehavior" may follow with a pre and
// a post behaviour for each channel in turn.
bool SceneMotionReader::ReadChannelLists(HostItem& item) {
    int64_t channelCount = 0;
    if (!ReadCount(channelCount)) return false;
    std::vector<HostEnvelope> channels = ChannelsLike(item);
    HostEnvelope unused;
    for (int64_t c = 0; c < channelCount; ++c) {
        HostEnvelope& channel = c < kItemChannels ? channels[c] : unused;
        if (!ReadChannelList(channel, IsRotation(c) ? kRadiansPerDegree : 1.0)) return false;
    }
    if (lines_.PeekKeyword() == "Pre/PostBehavior" &&
        !ReadPrePostBehaviors(static_cast<uint64_t>(channelCount), channels))
        return false;
    Store(channels, item);
    return true;
}

// This form carries tension, continuity and bias but no tangents, so every smooth shape
// code reads as a Kochanek-Bartels span.
bool SceneMotionReader::ReadChannelList(HostEnvelope& channel, double valueScale) {
    int64_t keyCount = 0;
    if (!ReadCount(keyCount)) return false;
    for (int64_t k = 0; k < keyCount; ++k) {
        if (!NextLine() || !lines_.ParseNumbers(lines_.Line(), 6, numbers_)) return false;
        int code = 0;
        if (!AsCode(numbers_[2], 4, code))
            return lines_.Fail("a key shape is a code from 0 to 4, not " + Text(numbers_[2]));
        HostKey key;
        key.value = numbers_[0] * valueScale;
        key.time = numbers_[1];
        key.shape = code == 3 ? SpanShape::Linear : code == 4 ? SpanShape::Stepped : SpanShape::Tcb;
        key.tension = numbers_[3];
        key.continuity = numbers_[4];
        key.bias = numbers_[5];
        if (!AddKey(channel, key)) return false;
    }
    return true;
}

bool SceneMotionReader::ReadPrePostBehaviors(uint64_t channelCount, std::vector<HostEnvelope>& channels) {
    lines_.AdvanceToContent();
    if (!lines_.ParseNumbers(lines_.Rest(), channelCount * 2, numbers_)) return false;
    const auto kept = std::min<uint64_t>(channelCount, kItemChannels);
    for (uint64_t c = 0; c < channelCount; ++c) {
        EndBehavior pre = EndBehavior::Constant;
        EndBehavior post = EndBehavior::Constant;
        if (!ReadBehavior(numbers_[2 * c], pre) || !ReadBehavior(numbers_[2 * c + 1], post)) return false;
        if (c < kept) channels[c].SetBehaviors(pre, post);
    }
    return true;
}

// Later versions: "NumChannels n", then "Channel i" and one envelope block per channel.
bool SceneMotionReader::ReadEnvelopes(HostItem& item) {
    if (!NextLine()) return false;
    if (lines_.Keyword() != "NumChannels") return lines_.Fail("expected NumChannels after the motion keyword");
    int64_t channelCount = 0;
    if (!lines_.ParseInteger(lines_.Rest(), channelCount)) return false;
    if (channelCount < 0) return lines_.Fail("a count cannot be negative");
    std::vector<HostEnvelope> channels = ChannelsLike(item);
    HostEnvelope unused;
    for (int64_t c = 0; c < channelCount; ++c) {
        if (!NextLine()) return false;
        int64_t index = -1;
        if (lines_.Keyword() != "Channel") return lines_.Fail("expected Channel " + std::to_string(c));
        if (!lines_.ParseInteger(lines_.Rest(), index)) return false;
        if (index != c)
            return lines_.Fail("expected Channel " + std::to_string(c) + ", found Channel " + std::to_string(index));
        if (!ReadEnvelope(c < kItemChannels ? channels[c] : unused)) return false;
    }
    Store(channels, item);
    return true;
}

// "{ Envelope", the key count, the "Key" lines, "Behaviors pre post" and "}". Nested blocks
// and other lines inside are passed over.
bool SceneMotionReader::ReadEnvelope(HostEnvelope& channel) {
    if (!NextLine()) return false;
    if (SceneLineReader::Trim(lines_.Line()) != "{ Envelope") return lines_.Fail("expected '{ Envelope'");
    const uint32_t openLine = lines_.LineNumber();
    int64_t declared = 0;
    if (!ReadCount(declared)) return false;
    const uint32_t countLine = lines_.LineNumber();
    int64_t found = 0;
    for (;;) {
        if (!lines_.AdvanceToContent())
            return lines_.FailAt(openLine, "the envelope is not closed before the end of the file");
        const std::string_view keyword = lines_.Keyword();
        if (keyword == "}") break;
        if (keyword == "Key") {
            if (!ReadKey(channel)) return false;
            ++found;
        } else if (keyword == "Behaviors") {
            if (!ReadBehaviors(channel)) return false;
        } else if (keyword.starts_with("{")) {
            if (!lines_.SkipBlock()) return false;
        }
    }
    if (found != declared)
        return lines_.FailAt(countLine, "the envelope declares " + std::to_string(declared) + " keys but holds " +
                                            std::to_string(found));
    return true;
}

// "Key value time shape p1 p2 p3 p4 p5 p6". Kochanek-Bartels keys hold tension, continuity
// and bias in p1 to p3 (p4 and p5 then carry tangents the host derived from them, which
// are derived again here); Hermite keys their incoming and outgoing tangents in p4 and p5;
// 2D Bezier keys their incoming handle in p1 and p2 and their outgoing one in p3 and p4.
bool SceneMotionReader::ReadKey(HostEnvelope& channel) {
    if (!lines_.ParseNumbers(lines_.Rest(), 9, numbers_)) return false;
    int code = 0;
    if (!AsCode(numbers_[2], 5, code))
        return lines_.Fail("a key shape is a code from 0 to 5, not " + Text(numbers_[2]));
    const double* p = &numbers_[3];
    HostKey key;
    key.value = numbers_[0];
    key.time = numbers_[1];
    key.shape = static_cast<SpanShape>(code);
    key.tension = p[0];
    key.continuity = p[1];
    key.bias = p[2];
    key.inTangent = p[3];
    key.outTangent = p[4];
    if (key.shape == SpanShape::Bezier2D) {
        key.inHandleTime = p[0];
        key.inHandleValue = p[1];
        key.outHandleTime = p[2];
        key.outHandleValue = p[3];
    }
    return AddKey(channel, key);
}

bool SceneMotionReader::ReadBehaviors(HostEnvelope& channel) {
    if (!lines_.ParseNumbers(lines_.Rest(), 2, numbers_)) return false;
    EndBehavior pre = EndBehavior::Constant;
    EndBehavior post = EndBehavior::Constant;
    if (!ReadBehavior(numbers_[0], pre) || !ReadBehavior(numbers_[1], post)) return false;
    channel.SetBehaviors(pre, post);
    return true;
}
