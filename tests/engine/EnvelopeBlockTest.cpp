/*
 * Drives WriteEnvelope and ReadEnvelope over in-memory bytes to pin down the keyword block that
 * holds an envelope inside a project stream. BlockOf turns an envelope into text, ReadBlock feeds
 * text to an envelope and returns the stream code, and Dump flattens the keys so that two
 * envelopes compare as strings. End behaviour is not part of a Dump, so the tests check it
 * separately. Reading is tolerant of bad key lines but refuses a block of the wrong shape as a
 * whole.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Envelope.h"
#include "tests/engine/EnvelopeFixtures.h"
#include "tests/engine/ProjectStreamFixtures.h"

namespace {

std::string BlockOf(const Envelope& envelope) {
    return WrittenBytes([&](ProjectFileStream& stream) {
        // WriteEnvelope emits just the lines between the braces, so the caller opens and closes
        // the block. ReadEnvelope, in contrast, takes the opening brace itself.
        stream.BeginBlock();
        EXPECT_EQ(WriteEnvelope(stream, envelope), kStreamOk);
        stream.EndBlock();
    });
}

int ReadBlock(const std::string& bytes, Envelope& envelope) {
    int code = 0;
    ReadBytes(bytes, [&](ProjectFileStream& stream) { code = ReadEnvelope(stream, envelope); });
    return code;
}

std::string Dump(const Envelope& envelope) {
    // std::to_string keeps six decimals, so smaller differences between two keys do not show here.
    std::string text;
    for (const auto& key : envelope.Keys()) {
        text += std::to_string(key->time) + (key->spline == 1 ? " S" : " L");
        for (double v : key->values) text += " " + std::to_string(v);
        text += " / " + std::to_string(key->tension) + " " + std::to_string(key->continuity) + " " +
                std::to_string(key->bias) + "\n";
    }
    return text;
}

}  // namespace

TEST(EnvelopeBlock, WritesChannelsEndBehaviourAndKeysWithTheirTcb) {
    Envelope envelope(2, 0.0, 1.0, 1.0);
    EnvelopeKey* first = envelope.InsertKey(Key(0.0, {0.5, 1.0 / 3.0}));
    first->tension = 0.25;
    first->continuity = -1.0;
    first->bias = 0.125;
    // Key values are stored unclamped: 2 is written although this envelope's maximum is 1. Numbers
    // keep six significant digits, so 1/3 comes out as 0.333333 and reads back slightly changed.
    envelope.InsertKey(Key(1.5, {2.0, 1e-7}, 0));
    envelope.endBehavior = EnvelopeEndBehavior::PingPong;
    EXPECT_EQ(BlockOf(envelope),
              "{\r\n"
              "\tChannels 2\r\n"
              "\tEndBehavior PINGPONG\r\n"
              "\tKey 0 SPLINE 0.5 0.333333 0.25 -1 0.125\r\n"
              "\tKey 1.5 LINEAR 2 1e-07 0 0 0\r\n"
              "}\r\n");

    // A behaviour without a name leaves the word empty but keeps the keyword and its space.
    envelope.endBehavior = static_cast<EnvelopeEndBehavior>(9);
    EXPECT_NE(BlockOf(envelope).find("\tEndBehavior \r\n"), std::string::npos);
}

TEST(EnvelopeBlock, RoundTripsKeysAndEndBehaviour) {
    Envelope envelope(1, -5.0, 5.0, 1.0);
    EnvelopeKey* key = envelope.InsertKey(Key(0.5, {2.5}));
    key->tension = 0.5;
    key->bias = -0.5;
    envelope.InsertKey(Key(2.0, {-1.0}, 0));
    envelope.endBehavior = EnvelopeEndBehavior::Repeat;

    // The block carries no range, so the reader must be built with the same one for Evaluate to
    // clamp alike. At 1 s both lie on the chord from 2.5 at 0.5 s to -1 at 2 s, about 1.333.
    Envelope read(1, -5.0, 5.0, 1.0);
    EXPECT_EQ(ReadBlock(BlockOf(envelope), read), kStreamOk);
    EXPECT_EQ(Dump(read), Dump(envelope));
    EXPECT_EQ(read.endBehavior, EnvelopeEndBehavior::Repeat);
    EXPECT_DOUBLE_EQ(read.Evaluate(1.0), envelope.Evaluate(1.0));
}

// Lines as older files hold them, and as nothing writes them: without TCB, with a spline
// word in another case, short of values, out of order, repeated, unknown.
TEST(EnvelopeBlock, ReadsEachKeyFromItsOwnLineOnly) {
    Envelope read(2, -100.0, 100.0, 1.0);
    read.endBehavior = EnvelopeEndBehavior::Reset;
    EXPECT_EQ(ReadBlock("{\n"
                        "\tChannels 2\n"
                        "\tEndBehavior BOUNCE\n"
                        "\tKey 3 SPLINE 1 2\n"
                        "\tKey 1 Spline 3 4 0.5 0.5 0.5\n"
                        "\tKey 2 SPLINE 5\n"
                        "\tKey 7 SPLINE 6 7\n"
                        "\tKey 3 LINEAR 8 9\n"
                        "\tKey 4 SPLINE nan 1\n"
                        "\tKey x SPLINE 1 1\n"
                        "\tKey 5 SPLINE 1 2 0.5 x\n"
                        "\tGradient 4\n"
                        "}\n",
                        read),
              kStreamOk);
    EXPECT_EQ(Dump(read),
              Dump([] {
                  Envelope expected(2, 0.0, 1.0, 1.0);
                  // The word must match SPLINE exactly; "Spline" therefore gives a linear key,
                  // which still takes its three TCB numbers.
                  EnvelopeKey* second = expected.InsertKey(Key(1, {3, 4}, 0));
                  second->tension = second->continuity = second->bias = 0.5;
                  expected.InsertKey(Key(2, {5, 0}));  // the next line's values are not taken
                  // The first line for 3 s wins. The later LINEAR line with 8 and 9 finds the time
                  // taken and is dropped, while the lines with nan and x as numbers add no key.
                  expected.InsertKey(Key(3, {1, 2}));
                  expected.InsertKey(Key(5, {1, 2}));  // incomplete TCB: none
                  expected.InsertKey(Key(7, {6, 7}));
                  return expected;
              }()));
    // BOUNCE is no known behaviour, so the value set before reading stays.
    EXPECT_EQ(read.endBehavior, EnvelopeEndBehavior::Reset);
}

TEST(EnvelopeBlock, ABlockOfAnotherChannelCountChangesNothing) {
    Envelope read(1, 0.0, 10.0, 1.0);
    read.InsertKey(Key(0, {4}));
    for (const char* count : {"0", "3", "many"}) {
        SCOPED_TRACE(count);
        const std::string block =
            std::string("{\n\tChannels ") + count + "\n\tEndBehavior REPEAT\n\tKey 1 SPLINE 1 2 3\n}\n\tNext 1\n";
        // Calls ReadBytes directly because the same stream has to be read further after the
        // failure, to see where it stopped.
        ReadBytes(block, [&](ProjectFileStream& stream) {
            EXPECT_EQ(ReadEnvelope(stream, read), kStreamSyntaxError);
            String keyword;
            EXPECT_EQ(stream.NextKeyword(keyword), kStreamOk);
            EXPECT_EQ(keyword, "Next");  // the whole block was consumed
        });
        EXPECT_EQ(Dump(read), "0.000000 S 4.000000 / 0.000000 0.000000 0.000000\n");
        EXPECT_EQ(read.endBehavior, EnvelopeEndBehavior::Stop);
    }
}

TEST(EnvelopeBlock, MissingOpeningAndEndOfFileInsideTheBlock) {
    Envelope read(1, 0.0, 10.0, 1.0);
    read.InsertKey(Key(0, {4}));
    EXPECT_EQ(ReadBlock("Key 1 SPLINE 1\n", read), kStreamSyntaxError);
    // The key line is complete, but the block never closes, so its key is not taken over. The
    // block's key is at 1 s and the old one at 0 s; the count alone could not tell them apart.
    EXPECT_EQ(ReadBlock("{\n\tKey 1 SPLINE 1\n", read), kStreamEndOfFile);
    EXPECT_EQ(read.Keys().size(), 1u);
    EXPECT_EQ(read.Keys()[0]->time, 0.0);
}
