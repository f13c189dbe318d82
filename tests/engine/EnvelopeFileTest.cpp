/*
 * Checks Envelope::Save and Envelope::Load on stdio files, both for the envelope's own BXEN text
 * form and for the LightWave forms that can only be loaded here. SampleEnvelope and kSampleFile
 * describe the same envelope, one as an object and one as bytes, so they must change together.
 * Successful loads are compared key by key through KeysOf. Refused loads are followed by a look at
 * the envelope, which must still hold what it held before.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/Envelope.h"
#include "tests/engine/EnvelopeFixtures.h"
#include "tests/formats/FileFixtures.h"

namespace {

// A plain copy of one key. The defaulted comparison is exact on every double, so the numbers used
// in these tests must survive their text form without rounding.
struct KeyState {
    double time;
    std::vector<double> values;
    int32_t spline;
    double tension, continuity, bias;
    bool operator==(const KeyState&) const = default;
};

// The envelope holds its keys through pointers, so comparing the lists directly would compare
// addresses; copying the fields compares contents.
std::vector<KeyState> KeysOf(const Envelope& envelope) {
    std::vector<KeyState> keys;
    for (const auto& key : envelope.Keys())
        keys.push_back({key->time, key->values, key->spline, key->tension, key->continuity, key->bias});
    return keys;
}

std::string Saved(const Envelope& envelope) {
    // std::tmpfile opens in binary mode, which keeps each "\r\n" as the two bytes that Save wrote.
    FilePtr file(std::tmpfile());
    EXPECT_EQ(envelope.Save(file.get()), EnvelopeFileStatus::kOk);
    return FileBytes(file.get());
}

EnvelopeFileStatus LoadBytes(Envelope& envelope, const std::string& bytes) {
    FilePtr file = FileWithBytes(bytes);
    return envelope.Load(file.get());
}

// One channel, range 0 to 10, offset 0.5 s, a TCB spline key and a linear key, Repeat.
Envelope SampleEnvelope() {
    // Each number here is exact in six decimals, so saving and loading give back equal doubles.
    Envelope envelope(1, 0.0, 10.0, 1.0);
    EnvelopeKey* first = envelope.InsertKey(Key(0.0, {1.5}));
    first->tension = 0.25;
    first->continuity = -0.5;
    first->bias = 1.0;
    envelope.InsertKey(Key(2.0, {10.0}, 0));
    envelope.timeOffset = 0.5;
    envelope.endBehavior = EnvelopeEndBehavior::Repeat;
    return envelope;
}

// After the magic word come channel count, key count, minimum, maximum and time offset. Each key
// then takes two lines: its values, and its time, segment flag, tension, continuity and bias. The
// flag is the reverse of the spline field: the spline key at 0 s has 0, the linear key at 2 s has
// 1.
constexpr const char* kSampleFile =
    "BXEN\r\n"
    "1\r\n"
    "2\r\n"
    "0.000000\r\n"
    "10.000000\r\n"
    "0.500000\r\n"
    "1.500000 \r\n"
    "0.000000 0 0.250000 -0.500000 1.000000\r\n"
    "10.000000 \r\n"
    "2.000000 1 0.000000 0.000000 0.000000\r\n"
    "EndBehavior 1\r\n";

}  // namespace

TEST(EnvelopeFile, SavesTheTextFormByteForByte) { EXPECT_EQ(Saved(SampleEnvelope()), kSampleFile); }

TEST(EnvelopeFile, ReadsBackWhatItSaved) {
    // Starts with another range and display scale than the sample, so a field that Load fails to
    // set, or sets wrongly, shows up.
    Envelope read(1, -1.0, 1.0, 3.0);
    ASSERT_EQ(LoadBytes(read, kSampleFile), EnvelopeFileStatus::kOk);
    const Envelope original = SampleEnvelope();
    EXPECT_EQ(KeysOf(read), KeysOf(original));
    EXPECT_EQ(read.minimum, 0.0);
    EXPECT_EQ(read.maximum, 10.0);
    EXPECT_EQ(read.timeOffset, 0.5);
    EXPECT_EQ(read.endBehavior, EnvelopeEndBehavior::Repeat);
    EXPECT_EQ(read.displayScale, 3.0);  // not stored
    EXPECT_EQ(Saved(read), kSampleFile);
}

TEST(EnvelopeFile, TwoEnvelopesInOneFileReadBackInTurn) {
    Envelope colour(3, 0.0, 255.0, 1.0);
    colour.InsertKey(Key(0.0, {255, 128, 0}));
    colour.InsertKey(Key(1.0, {0, 64, 255}, 0));
    colour.endBehavior = EnvelopeEndBehavior::PingPong;
    Envelope alpha(1, 0.0, 255.0, 1.0);
    alpha.InsertKey(Key(0.5, {200}));
    FilePtr file(std::tmpfile());
    ASSERT_EQ(colour.Save(file.get()), EnvelopeFileStatus::kOk);
    ASSERT_EQ(alpha.Save(file.get()), EnvelopeFileStatus::kOk);
    std::rewind(file.get());

    Envelope colourRead(3, 0.0, 1.0, 1.0);
    Envelope alphaRead(1, 0.0, 1.0, 1.0);
    // Both loads continue from the same file position without seeking. Each must stop right behind
    // its own end-behaviour line, or the next would miss its magic word. The order must be that of
    // the saves, since the channel counts differ.
    ASSERT_EQ(colourRead.Load(file.get()), EnvelopeFileStatus::kOk);
    ASSERT_EQ(alphaRead.Load(file.get()), EnvelopeFileStatus::kOk);
    EXPECT_EQ(KeysOf(colourRead), KeysOf(colour));
    EXPECT_EQ(colourRead.endBehavior, EnvelopeEndBehavior::PingPong);
    EXPECT_EQ(KeysOf(alphaRead), KeysOf(alpha));
    EXPECT_EQ(alphaRead.maximum, 255.0);
}

TEST(EnvelopeFile, EmptyEnvelopeAndMissingEndBehaviourLine) {
    Envelope empty(1, -2.0, 2.0, 1.0);
    empty.endBehavior = EnvelopeEndBehavior::Reset;
    const std::string bytes = Saved(empty);
    EXPECT_EQ(bytes, "BXEN\r\n1\r\n0\r\n-2.000000\r\n2.000000\r\n0.000000\r\nEndBehavior 2\r\n");

    Envelope read(1, 0.0, 1.0, 1.0);
    // This key has to vanish: a successful load replaces the key list, even with an empty one, and
    // does not add to it.
    read.InsertKey(Key(3.0, {1}));
    ASSERT_EQ(LoadBytes(read, bytes), EnvelopeFileStatus::kOk);
    EXPECT_TRUE(read.Keys().empty());
    EXPECT_EQ(read.endBehavior, EnvelopeEndBehavior::Reset);

    // Without its end-behaviour line the file still reads; the behaviour is left alone.
    Envelope kept(1, 0.0, 1.0, 1.0);
    // PingPong is not what a new envelope starts with, so finding it afterwards shows that Load
    // did not fall back to Stop. The bytes also use bare line feeds and short numbers, which read
    // as well as the saved form.
    kept.endBehavior = EnvelopeEndBehavior::PingPong;
    ASSERT_EQ(LoadBytes(kept, "BXEN\n1\n1\n0\n1\n0\n0.5\n0 0 0 0 0\n"), EnvelopeFileStatus::kOk);
    EXPECT_EQ(kept.Keys().size(), 1u);
    EXPECT_EQ(kept.endBehavior, EnvelopeEndBehavior::PingPong);
}

TEST(EnvelopeFile, KeysOutOfOrderAreSortedAndRepeatedTimesDropped) {
    Envelope read(1, -100.0, 100.0, 1.0);
    // Each line holds the value first and then the time: 5 at 2 s, 1 at 0 s, 9 at 2 s, 3 at 1 s.
    // Sorting gives 1, 3, 5, and the 9 is dropped because 2 s is already taken by the 5.
    ASSERT_EQ(LoadBytes(read,
                        "BXEN\n1\n4\n-100\n100\n0\n"
                        "5 2 0 0 0 0\n"
                        "1 0 0 0 0 0\n"
                        "9 2 0 0 0 0\n"
                        "3 1 0 0 0 0\n"
                        "EndBehavior 1\n"),
              EnvelopeFileStatus::kOk);
    std::vector<double> times, values;
    for (const auto& key : read.Keys()) {
        times.push_back(key->time);
        values.push_back(key->values[0]);
    }
    EXPECT_EQ(times, (std::vector<double>{0, 1, 2}));
    EXPECT_EQ(values, (std::vector<double>{1, 3, 5}));
    // Two keys at one time would form a segment of zero length. The times cover both segments, the
    // last key itself and, with Repeat from the file, a wrap from 7 s.
    for (double t : {0.5, 1.5, 2.0, 7.0}) EXPECT_FALSE(std::isnan(read.Evaluate(t))) << t;
}

// The LightWave forms carry no range, time offset or end behaviour: the envelope keeps its
// own range, and its offset and behaviour become 0 and Stop.
TEST(EnvelopeFile, ReadsLightWaveEnvelopeVersionOne) {
    Envelope read(3, -10.0, 10.0, 1.0);
    read.timeOffset = 4.0;
    read.endBehavior = EnvelopeEndBehavior::Repeat;
    // The header is version, channel count and key count. Version one then puts all channel values
    // of a key on one line and its time, flag and TCB on the next; the blank line between keys is
    // skipped.
    ASSERT_EQ(LoadBytes(read,
                        "LWEN\n1\n3\n2\n"
                        "1 2 3\n"
                        "0 0 0 0 0\n"
                        "\n"
                        "4 5\n"  // a short value line: the third channel stays 0
                        "1.5 1 0.5 -0.25 0.75\n"),
              EnvelopeFileStatus::kOk);
    EXPECT_EQ(KeysOf(read), (std::vector<KeyState>{{0.0, {1, 2, 3}, 1, 0, 0, 0}, {1.5, {4, 5, 0}, 0, 0.5, -0.25, 0.75}}));
    EXPECT_EQ(read.minimum, -10.0);
    EXPECT_EQ(read.maximum, 10.0);
    EXPECT_EQ(read.timeOffset, 0.0);
    EXPECT_EQ(read.endBehavior, EnvelopeEndBehavior::Stop);
}

TEST(EnvelopeFile, ReadsLightWaveMotionVersionTwo) {
    Envelope one(1, -10.0, 10.0, 1.0);
    // In version two a key is a single line: value, time, flag, tension, continuity, bias. The
    // LWMO heading is accepted just like LWEN.
    ASSERT_EQ(LoadBytes(one, "LWMO\r\n2\r\n1\r\n2\r\n5 0 0 0 0 0\r\n7 1 1 0.5 0 0\r\n"), EnvelopeFileStatus::kOk);
    EXPECT_EQ(KeysOf(one), (std::vector<KeyState>{{0.0, {5}, 1, 0, 0, 0}, {1.0, {7}, 0, 0.5, 0, 0}}));

    // Several channels: one list of keys per channel, the first giving the times.
    Envelope two(2, -10.0, 10.0, 1.0);
    // The second list supplies values for the keys of the first: 5 and -5 meet at 0 s, 7 and -7 at
    // 1 s.
    ASSERT_EQ(LoadBytes(two,
                        "LWEN\n2\n2\n2\n"
                        "5 0 0 0 0 0\n7 1 0 0 0 0\n"
                        "-5 0 0 0 0 0\n-7 1 0 0 0 0\n"),
              EnvelopeFileStatus::kOk);
    EXPECT_EQ(KeysOf(two), (std::vector<KeyState>{{0.0, {5, -5}, 1, 0, 0, 0}, {1.0, {7, -7}, 1, 0, 0, 0}}));

    Envelope truncated(2, -10.0, 10.0, 1.0);
    // Two channels of two keys need four key lines and only three follow. The first channel is
    // complete, yet none of its keys reach the envelope.
    EXPECT_EQ(LoadBytes(truncated, "LWEN\n2\n2\n2\n5 0 0 0 0 0\n7 1 0 0 0 0\n-5 0 0 0 0 0\n"),
              EnvelopeFileStatus::kTruncated);
    EXPECT_TRUE(truncated.Keys().empty());
}

TEST(EnvelopeFile, RefusesAnotherChannelCountAndKeepsTheKeys) {
    Envelope colour(3, 0.0, 255.0, 1.0);
    colour.InsertKey(Key(0.0, {1, 2, 3}));
    const std::string bytes = Saved(colour);

    Envelope alpha(1, 0.0, 255.0, 1.0);
    alpha.InsertKey(Key(1.0, {9}));
    EXPECT_EQ(LoadBytes(alpha, bytes), EnvelopeFileStatus::kWrongChannelCount);
    ASSERT_EQ(alpha.Keys().size(), 1u);
    EXPECT_EQ(alpha.Keys()[0]->values, std::vector<double>{9});
    // The current value has one slot per channel, so a refused three-channel file must not have
    // resized it.
    EXPECT_EQ(alpha.Current().values.size(), 1u);
}

// Every tiny malformed file is refused with a status, and the envelope is left exactly as
// it was: no keys lost, no field changed.
TEST(EnvelopeFile, RefusesEveryMalformedFileAndChangesNothing) {
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(ZD_MALFORMED_DIR) / "envelope")) {
        SCOPED_TRACE(entry.path().filename().string());
        ++files;
        // A fresh sample for each file, so that damage done by one load cannot hide or cause a
        // failure in the next.
        Envelope envelope = SampleEnvelope();
        FilePtr file(std::fopen(entry.path().c_str(), "rb"));
        ASSERT_NE(file, nullptr);
        const EnvelopeFileStatus status = envelope.Load(file.get());
        EXPECT_NE(status, EnvelopeFileStatus::kOk);
        EXPECT_NE(std::string(DescribeEnvelopeFileStatus(status)), "");
        // Saving again compares range, offset, keys and end behaviour in one step. The display
        // scale is not stored, so a change to it would go unnoticed here.
        EXPECT_EQ(Saved(envelope), kSampleFile);
    }
    // An empty folder would pass the loop without checking anything; this demands at least 11
    // files.
    EXPECT_GT(files, 10);
}
