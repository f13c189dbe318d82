/*
 * Checks how Parameter and VectorParameter evaluate, own their sources and pass through the
 * project file's text form. The text tests work in memory: ParameterLine or a literal supplies the
 * bytes, and ReadValueLines feeds them to the reader the way a block reader would. Tests on linked
 * items share the fixture's registry and judge ownership by its item count and the items'
 * reference counts. The vector and channel menu tests need no registry and run without the
 * fixture.
 */
#include "engine/Parameter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/CurrentLayoutItemRegistry.h"
#include "engine/Envelope.h"
#include "engine/LayoutItemChannelSource.h"
#include "engine/LayoutItemRegistry.h"
#include "engine/VectorParameter.h"
#include "tests/engine/ProjectStreamFixtures.h"

namespace {

// A registry without a host: items made by name stay unresolved, which is all the
// reference counting needs. It is the current registry for the readers while it lives.
class ParameterTest : public ::testing::Test {
protected:
    ParameterTest() { SetCurrentLayoutItemRegistry(&registry); }
    // This body runs before the registry member is destroyed, so the global pointer never outlives
    // what it points to. Parameters local to a test are gone by then too and have released their
    // items.
    ~ParameterTest() override { SetCurrentLayoutItemRegistry(nullptr); }

    LayoutItemRegistry registry;
};

// The key and the parameter share the first line; kinds with a block add further lines, so the
// result can span several.
std::string ParameterLine(const char* key, const Parameter& parameter) {
    return WrittenBytes([&](ProjectFileStream& stream) {
        stream.WriteKey(key);
        EXPECT_EQ(WriteParameter(stream, parameter), kStreamOk);
    });
}

// Reads the bytes as an item's block reader does: every "Value" keyword goes to
// ReadParameter, anything else is skipped; the keywords met are returned in order.
std::string ReadValueLines(const std::string& bytes, Parameter& parameter) {
    std::string keywords;
    ReadBytes(bytes, [&](ProjectFileStream& stream) {
        String keyword;
        for (int code = stream.NextKeyword(keyword); code != kStreamEndOfFile; code = stream.NextKeyword(keyword)) {
            // The trailing space stays in the result, so expected strings end in one as well.
            keywords += std::string(keyword.Text()) + " ";
            if (keyword == "Value") {
                // Success is expected even for a form the reader does not take: an unknown form is
                // not an error.
                EXPECT_EQ(ReadParameter(stream, parameter), kStreamOk);
            } else {
                stream.SkipLine();
            }
        }
    });
    return keywords;
}

// AcquireByName hands over a counted reference and AdoptItem keeps it without adding another, so
// the returned Parameter is the one holder of a newly made item.
Parameter LinkedParameter(LayoutItemRegistry& registry, const char* name, int32_t channel) {
    Parameter parameter(0.0, -10.0, 10.0);
    parameter.SetKind(ParameterKind::LayoutItem);
    parameter.LayoutItemSource()->AdoptItem(registry.AcquireByName(name));
    parameter.LayoutItemSource()->channel = channel;
    return parameter;
}

}  // namespace

TEST_F(ParameterTest, EvaluationClampsEveryKind) {
    Parameter constant(5.0, 0.0, 1.0);
    EXPECT_EQ(constant.Evaluate(0.0), 1.0);

    // The stored 7 would clamp to 3, so a result of 2 shows that the missing item's 0 was used and
    // not the value.
    Parameter unlinked(7.0, 2.0, 3.0);
    unlinked.SetKind(ParameterKind::LayoutItem);
    EXPECT_EQ(unlinked.Evaluate(1.0), 2.0);  // no item: 0, clamped

    Parameter enveloped(0.0, -1.0, 1.0);
    enveloped.SetKind(ParameterKind::Envelope);
    auto key = std::make_unique<EnvelopeKey>(1);
    key->values[0] = 4.0;
    enveloped.EnvelopeSource()->InsertKey(std::move(key));
    // The only key holds 4, above the range, so the envelope's result is cut to 1.
    EXPECT_EQ(enveloped.Evaluate(0.0), 1.0);

    // A NaN compares false with both bounds and would slip through a plain clamp. The expected 0
    // differs from either bound, which tells it apart from clamping.
    Parameter notANumber(std::nan(""), -1.0, 1.0);
    EXPECT_EQ(notANumber.Evaluate(0.0), 0.0);
}

TEST_F(ParameterTest, SetKindReplacesTheSourceOnlyOnAChange) {
    Parameter parameter(0.5, -2.0, 2.0);
    parameter.SetKind(ParameterKind::Envelope);
    Envelope* envelope = parameter.EnvelopeSource();
    ASSERT_NE(envelope, nullptr);
    // A new envelope starts with one channel, no keys and the range of its Parameter.
    EXPECT_EQ(envelope->Channels(), 1u);
    EXPECT_EQ(envelope->minimum, -2.0);
    EXPECT_EQ(envelope->maximum, 2.0);
    EXPECT_TRUE(envelope->Keys().empty());
    // Setting the kind it already has must keep the same object, or the keys in it would be lost.
    parameter.SetKind(ParameterKind::Envelope);
    EXPECT_EQ(parameter.EnvelopeSource(), envelope);

    // Kinds without a source here fall back to Constant. The first pass also shows that the
    // envelope is dropped, since the Parameter still had one.
    for (ParameterKind unsupported : {ParameterKind::HostEnvelope, ParameterKind::Equation}) {
        parameter.SetKind(unsupported);
        EXPECT_EQ(parameter.Kind(), ParameterKind::Constant);
        EXPECT_EQ(parameter.Source(), nullptr);
    }
    parameter.SetKind(ParameterKind::LayoutItem);
    EXPECT_EQ(parameter.LayoutItemSource()->Item(), nullptr);
    EXPECT_EQ(parameter.LayoutItemSource()->channel, 0);
    // The constant value has survived every change of kind above.
    EXPECT_EQ(parameter.value, 0.5);
}

TEST_F(ParameterTest, CopiesHaveSourcesOfTheirOwn) {
    Parameter enveloped(0.0, 0.0, 10.0);
    enveloped.SetKind(ParameterKind::Envelope);
    enveloped.EnvelopeSource()->InsertKey(std::make_unique<EnvelopeKey>(1));
    enveloped.EnvelopeSource()->minimum = -50.0;  // the copy's envelope takes the parameter's range
    enveloped.EnvelopeSource()->maximum = 50.0;
    Parameter envelopeCopy(enveloped);
    EXPECT_EQ(envelopeCopy.EnvelopeSource()->minimum, 0.0);
    EXPECT_EQ(envelopeCopy.EnvelopeSource()->maximum, 10.0);
    ASSERT_EQ(envelopeCopy.Kind(), ParameterKind::Envelope);
    ASSERT_NE(envelopeCopy.EnvelopeSource(), enveloped.EnvelopeSource());
    // Changing a key in the copy must leave the original's key at 0, so the keys themselves are
    // copied and not shared.
    envelopeCopy.EnvelopeSource()->Keys()[0]->values[0] = 5.0;
    EXPECT_EQ(enveloped.EnvelopeSource()->Keys()[0]->values[0], 0.0);

    Parameter constant(3.0, 0.0, 10.0);
    Parameter constantCopy(constant);
    EXPECT_EQ(constantCopy.Kind(), ParameterKind::Constant);
    EXPECT_EQ(constantCopy.value, 3.0);
}

// A copy of a linked Parameter holds a reference of its own, so relinking or destroying
// the original cannot delete the item while the copy still samples it.
TEST_F(ParameterTest, LinkedCopiesHoldTheirOwnReference) {
    auto original = std::make_unique<Parameter>(LinkedParameter(registry, "Null", 19));
    LayoutItem* item = original->LayoutItemSource()->Item();
    // The temporary that LinkedParameter returned is already gone, leaving one holder.
    EXPECT_EQ(item->RefCount(), 1);
    Parameter copy(*original);
    EXPECT_EQ(copy.LayoutItemSource()->Item(), item);
    EXPECT_EQ(copy.LayoutItemSource()->channel, 19);
    EXPECT_EQ(item->RefCount(), 2);

    // Adopting another item releases the reference to the first, so "Null" drops from 2 to 1 and
    // lives on through the copy.
    original->LayoutItemSource()->AdoptItem(registry.AcquireByName("Light"));
    EXPECT_EQ(item->RefCount(), 1);
    original.reset();
    // "Light" went with its only holder, so the one item left is "Null".
    EXPECT_EQ(registry.Count(), 1);
    EXPECT_EQ(registry.FindByName("Null"), item);

    // Leaving the LayoutItem kind destroys the source and with it the last reference, which takes
    // the item out of the registry.
    copy.SetKind(ParameterKind::Constant);
    EXPECT_EQ(registry.Count(), 0);
}

TEST_F(ParameterTest, WritesEachKindInItsForm) {
    EXPECT_EQ(ParameterLine("Strength", Parameter(9.81, 0.0, 100.0)), "Strength C 9.810000\r\n");

    Parameter unlinked;
    unlinked.SetKind(ParameterKind::LayoutItem);
    // Without an item the block is still written, but empty: neither a Name nor a Channel line.
    EXPECT_EQ(ParameterLine("Value", unlinked), "Value LAYOUTITEM 1\r\n{\r\n}\r\n");
    // The name runs to the end of its line without quotes, so spaces and brackets in it need no
    // escaping.
    EXPECT_EQ(ParameterLine("Value", LinkedParameter(registry, "Cube (2)", 21)),
              "Value LAYOUTITEM 1\r\n{\r\n\tName Cube (2)\r\n\tChannel 21\r\n}\r\n");

    Parameter enveloped(0.0, 0.0, 1.0);
    enveloped.SetKind(ParameterKind::Envelope);
    auto key = std::make_unique<EnvelopeKey>(1);
    key->time = 0.5;
    key->values[0] = 0.25;
    enveloped.EnvelopeSource()->InsertKey(std::move(key));
    // Key numbers are written short, as 0.5, while a constant gets six decimals.
    EXPECT_EQ(ParameterLine("Value", enveloped),
              "Value BXENVELOPE 1\r\n{\r\n\tChannels 1\r\n\tEndBehavior STOP\r\n\tKey 0.5 SPLINE 0.25 0 0 0\r\n}\r\n");
}

TEST_F(ParameterTest, EachKindRoundTripsThroughTheProjectFile) {
    Parameter constant(-2.5, -10.0, 10.0);
    // Starts at 0, so -2.5 can only have come from the text.
    Parameter readConstant(0.0, -10.0, 10.0);
    ReadValueLines(ParameterLine("Value", constant), readConstant);
    EXPECT_EQ(readConstant.Kind(), ParameterKind::Constant);
    EXPECT_EQ(readConstant.value, -2.5);

    const Parameter linked = LinkedParameter(registry, "Camera", 20);
    Parameter readLinked(0.0, -10.0, 10.0);
    ReadValueLines(ParameterLine("Value", linked), readLinked);
    ASSERT_EQ(readLinked.Kind(), ParameterKind::LayoutItem);
    // The file holds just the name. Reading it acquires from the same registry, which finds the
    // existing item, so both Parameters point to one object with two references.
    EXPECT_EQ(readLinked.LayoutItemSource()->Item(), linked.LayoutItemSource()->Item());
    EXPECT_EQ(readLinked.LayoutItemSource()->channel, 20);
    EXPECT_EQ(readLinked.LayoutItemSource()->Item()->RefCount(), 2);

    Parameter enveloped(0.0, 0.0, 10.0);
    enveloped.SetKind(ParameterKind::Envelope);
    for (double t : {0.0, 1.0, 2.0}) {
        auto key = std::make_unique<EnvelopeKey>(1);
        key->time = t;
        // The keys at 0, 1 and 2 hold 1, 4 and 7, all inside the range of 0 to 10, so clamping
        // does not hide a wrong key value. The tensions 0, 0.25 and 0.5 differ from key to key, so
        // a lost one can show in the curve.
        key->values[0] = 3.0 * t + 1.0;
        key->tension = t / 4.0;
        enveloped.EnvelopeSource()->InsertKey(std::move(key));
    }
    enveloped.EnvelopeSource()->endBehavior = EnvelopeEndBehavior::PingPong;
    Parameter readEnveloped(0.0, 0.0, 10.0);
    ReadValueLines(ParameterLine("Value", enveloped), readEnveloped);
    ASSERT_EQ(readEnveloped.Kind(), ParameterKind::Envelope);
    EXPECT_EQ(readEnveloped.EnvelopeSource()->endBehavior, EnvelopeEndBehavior::PingPong);
    // 0.3 and 1.4 fall between keys, while 2.5 lies past the last key at 2 and depends on the end
    // behaviour. Exact equality is fair because the key numbers are short decimals that survive
    // being written as text.
    for (double t : {0.3, 1.4, 2.5}) EXPECT_EQ(readEnveloped.Evaluate(t), enveloped.Evaluate(t)) << t;
}

TEST_F(ParameterTest, ReadingAConstantChangesOnlyTheValue) {
    Parameter parameter(0.0, 0.0, 10.0);
    parameter.SetKind(ParameterKind::Envelope);
    const Envelope* envelope = parameter.EnvelopeSource();
    // A constant line sets the value but does not switch the kind, so the envelope stays in place,
    // the very same object.
    ReadValueLines("Value C 2.5\r\n", parameter);
    EXPECT_EQ(parameter.Kind(), ParameterKind::Envelope);
    EXPECT_EQ(parameter.EnvelopeSource(), envelope);
    EXPECT_EQ(parameter.value, 2.5);

    // Not a number, nothing at all and a word: each reads without an error and leaves the earlier
    // 2.5 alone.
    ReadValueLines("Value C nan\r\nValue C\r\nValue C x\r\n", parameter);
    EXPECT_EQ(parameter.value, 2.5);
}

// Forms this reader does not take leave the Parameter as it was, and the caller's loop
// skips their blocks: the keyword after each block is still found.
TEST_F(ParameterTest, UnknownFormsAndVersionsAreSkippedWithTheirBlocks) {
    Parameter parameter(1.0, 0.0, 10.0);
    // LAYOUTITEM and BXENVELOPE are known forms, but the writer gives them version 1, so here it
    // is the version that is refused. Had a block not been skipped whole, its Name, Key or Text
    // would appear among the keywords returned. The last line has no block and ends the input.
    EXPECT_EQ(ReadValueLines("Value LAYOUTITEM 2\n{\n\tName Cube\n\tChannel 3\n}\n"
                             "After1 x\n"
                             "Value ENVACCESS 1\n{\n\tKey 1\n}\n"
                             "After2 x\n"
                             "Value EQUATION 1\n{\n\tText t*2\n}\n"
                             "After3 x\n"
                             "Value BXENVELOPE 3\n{\n\tKey 1 SPLINE 1\n}\n"
                             "After4 x\n"
                             "Value RANDOM 4\n",
                             parameter),
              "Value After1 Value After2 Value After3 Value After4 Value ");
    EXPECT_EQ(parameter.Kind(), ParameterKind::Constant);
    EXPECT_EQ(parameter.value, 1.0);
    // The Name line inside the refused block must not have created an item.
    EXPECT_EQ(registry.Count(), 0);
}

TEST_F(ParameterTest, ASecondNameLineReleasesTheFirstItem) {
    Parameter parameter;
    // "Cube" is acquired first and released when "Sphere" replaces it, which leaves one item in
    // the registry. The unknown Flags line is passed over. "7 trailing" gives 7 because words
    // after the number are ignored, but "9x" is no number and leaves the 7 standing.
    ReadValueLines("Value LAYOUTITEM 1\n{\n\tName Cube\n\tFlags 3\n\tName Sphere\n\tChannel 7 trailing\n\tChannel 9x\n}\n",
                   parameter);
    ASSERT_EQ(parameter.Kind(), ParameterKind::LayoutItem);
    EXPECT_EQ(parameter.LayoutItemSource()->channel, 7);
    EXPECT_EQ(registry.Count(), 1);
    ASSERT_NE(parameter.LayoutItemSource()->Item(), nullptr);
    EXPECT_EQ(parameter.LayoutItemSource()->Item()->name, "Sphere");
    EXPECT_EQ(parameter.LayoutItemSource()->Item()->RefCount(), 1);
}

TEST_F(ParameterTest, WithoutARegistryALinkReadsWithoutItem) {
    // Undoes what the fixture's constructor set; its destructor clears the pointer again, which
    // does no harm.
    SetCurrentLayoutItemRegistry(nullptr);
    Parameter parameter(0.0, -1.0, 1.0);
    // The block is still read to its closing brace, so the keyword after it is found.
    EXPECT_EQ(ReadValueLines("Value LAYOUTITEM 1\n{\n\tName Cube\n\tChannel 2\n}\nNext 1\n", parameter), "Value Next ");
    ASSERT_EQ(parameter.Kind(), ParameterKind::LayoutItem);
    EXPECT_EQ(parameter.LayoutItemSource()->Item(), nullptr);
    EXPECT_EQ(parameter.LayoutItemSource()->channel, 2);
    // The channel is kept, but with no item to sample the result is 0, which lies inside the
    // range.
    EXPECT_EQ(parameter.Evaluate(0.0), 0.0);
}

TEST(VectorParameter, WritesABlockOfThreeParameters) {
    const VectorParameter origin;
    // Unlike a Parameter's block, this one has no form name or version after the key, just the
    // space that WriteKey leaves. Each component is then a Parameter line of its own, indented by
    // a tab.
    EXPECT_EQ(WrittenBytes([&](ProjectFileStream& stream) {
                  stream.WriteKey("Position");
                  EXPECT_EQ(WriteVectorParameter(stream, origin), kStreamOk);
              }),
              "Position \r\n{\r\n\tX C 0.000000\r\n\tY C 0.000000\r\n\tZ C 0.000000\r\n}\r\n");
}

TEST(VectorParameter, ReadsComponentsInAnyOrder) {
    VectorParameter vector(Vec3{0, 0, 0}, -100.0, 100.0);
    // W is no component and is skipped. The lower-case x is skipped too, as names are matched by
    // case; otherwise X would end as 8 instead of 1.
    ReadBytes("Position \n{\n\tZ C 3\n\tW C 9\n\tX C 1\n\tx C 8\n\tY C 2\n}\nNext 1\n", [&](ProjectFileStream& stream) {
        String keyword;
        ASSERT_EQ(stream.NextKeyword(keyword), kStreamOk);
        EXPECT_EQ(ReadVectorParameter(stream, vector), kStreamOk);
        // The reader has consumed the closing brace, so the next keyword is the one after the
        // block.
        EXPECT_EQ(stream.NextKeyword(keyword), kStreamOk);
        EXPECT_EQ(keyword, "Next");
    });
    EXPECT_EQ(vector.Values(), (Vec3{1, 2, 3}));

    // A missing opening brace is a syntax error here, where ReadParameter passes over forms it
    // does not know.
    ReadBytes("Position \nX C 5\n", [&](ProjectFileStream& stream) {
        String keyword;
        stream.NextKeyword(keyword);
        EXPECT_EQ(ReadVectorParameter(stream, vector), kStreamSyntaxError);
    });
}

TEST(VectorParameter, SetValuesKeepsKindsAndEvaluateClamps) {
    VectorParameter vector(Vec3{0, 0, 0}, -1.0, 1.0);
    vector.Y.SetKind(ParameterKind::Envelope);
    // Nothing is clamped yet: 5 and -5 come back as given, although the range is -1 to 1.
    EXPECT_EQ(vector.SetValues(5.0, 0.5, -5.0), (Vec3{5.0, 0.5, -5.0}));
    EXPECT_EQ(vector.Y.Kind(), ParameterKind::Envelope);
    // Evaluate stores its clamped results in the values: 5 becomes 1 and -5 becomes -1. Y gives up
    // the 0.5 just set, because its envelope decides.
    vector.Evaluate(0.0);
    EXPECT_EQ(vector.Values(), (Vec3{1.0, -1.0, -1.0}));  // the key-less envelope gives its minimum
}

TEST(LayoutItemChannelMenu, OffersEveryChannelButTheOrientationOnce) {
    bool offered[31] = {};
    for (const LayoutItemChannelEntry& entry : kLayoutItemChannelMenu) {
        // The bounds are asserted and not just expected, because the channel indexes the array
        // below.
        ASSERT_GE(entry.channel, 0);
        ASSERT_LE(entry.channel, 30);
        EXPECT_FALSE(offered[entry.channel]) << entry.name;
        offered[entry.channel] = true;
    }
    // Channels 15 to 18 are left out, and with no duplicates that makes 31 - 4 = 27 entries.
    for (int channel = 0; channel <= 30; ++channel) EXPECT_EQ(offered[channel], channel < 15 || channel > 18) << channel;
    EXPECT_STREQ(kLayoutItemChannelMenu[9].name, "X Pivot Point");
    // A place in the menu is not a channel number: the last entry, at index 26, stands for channel
    // 14.
    EXPECT_EQ(kLayoutItemChannelMenu[26].channel, 14);
}
