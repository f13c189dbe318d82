/*
 * Checks the editor of a colour and an alpha envelope on one time strip, mostly through a user's
 * input: presses, drags, keys and text committed to fields. The fixture binds the editor to
 * envelopes that the test owns, so a test can place keys directly, act on the editor and read the
 * same envelopes back. The current key links the parts: a press picks or makes it, and the picker,
 * the time field, Delete and the TCB keys then work on it. A derived fixture adds scripted answers
 * for saving and loading.
 */
#include "document/ColorEnvelopeEditor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <vector>

#include "EditorTestSupport.h"
#include "platform/PanelInput.h"

namespace {

constexpr int32_t kWidth = 420;
constexpr int32_t kHeight = 360;

struct TimedValues {
    double time;
    std::vector<double> values;
};

// The editor fills the panel, bound to a colour and an alpha envelope in 0 .. 255 and showing
// 0 to 5 s.
class ColorEnvelopeEditorTest : public EditorTest {
protected:
    ColorEnvelopeEditorTest() : EditorTest(kWidth, kHeight) {}
    void SetUp() override {
        EditorTest::SetUp();
        editor = new ColorEnvelopeEditor(owner.get());
        // The rectangle includes its last pixel, so the right and bottom edges are one less than
        // the size.
        editor->SetRect({0, kWidth - 1, 0, kHeight - 1});
        editor->SetColorEnvelope(&colour);
        editor->SetAlphaEnvelope(&alpha);
        // The tests send their keys to the panel, so the editor needs the focus to receive them.
        editor->SetFocus();
        Settle();
    }

    // Puts a key straight into the envelope, past the editor, so it does not become current. The
    // values replace the key's own, so give one per channel: three for the colour, one for the
    // alpha.
    static EnvelopeKey* Add(Envelope& envelope, double time, std::vector<double> values) {
        auto key = std::make_unique<EnvelopeKey>(envelope.Channels());
        key->time = time;
        key->values = std::move(values);
        return envelope.InsertKey(std::move(key));
    }
    // Lists the times in stored order, so comparing with an ascending list also checks that the
    // keys are still sorted after a move.
    static std::vector<double> Times(const Envelope& envelope) {
        std::vector<double> times;
        for (const auto& key : envelope.Keys()) times.push_back(key->time);
        return times;
    }
    // TimeToX follows the range shown at the moment of the call, so take a new point after a pan,
    // zoom or fit.
    Point OnColour(double time) { return {editor->TimeToX(time), editor->ColourRow()}; }
    Point OnAlpha(double time) { return {editor->TimeToX(time), editor->AlphaRow()}; }
    // The time that one pixel covers, used as the tolerance for times set with the mouse: 5 s over
    // 404 pixels is about 0.0124 s.
    double PixelTime() const { return (editor->EndTime() - editor->StartTime()) / (kWidth - 16); }

    // The colour's channels are red, green and blue in that order; the alpha has a single one.
    Envelope colour{3, 0.0, 255.0, 1.0};
    Envelope alpha{1, 0.0, 255.0, 1.0};
    ColorEnvelopeEditor* editor = nullptr;  // the owner's child
};

TEST_F(ColorEnvelopeEditorTest, APressOnAHalfMakesAKeyOfItsEnvelopeWithThePickersValues) {
    // A new key takes its values from the picker, so these are set before the press. The alpha key
    // gets only the 200, the colour key only the 10, 20, 30.
    editor->Picker().SetColor(PackRGB(10, 20, 30));
    editor->Picker().SetAlpha(200);
    Click(OnAlpha(1.0));
    ASSERT_EQ(alpha.Keys().size(), 1u);
    EXPECT_TRUE(colour.Keys().empty());
    EXPECT_NEAR(alpha.Keys()[0]->time, 1.0, PixelTime());
    EXPECT_EQ(alpha.Keys()[0]->values, std::vector<double>{200});
    EXPECT_EQ(editor->EditMode(), ColorEditMode::Alpha);
    EXPECT_EQ(editor->CurrentKey(), alpha.Keys()[0].get());
    EXPECT_EQ(editor->CurrentTime(), alpha.Keys()[0]->time);

    // The same time as the alpha key, but on the other half: a press looks for keys in its own
    // envelope only, so this one makes a key.
    Click(OnColour(1.0));
    ASSERT_EQ(colour.Keys().size(), 1u);
    EXPECT_EQ(colour.Keys()[0]->values, (std::vector<double>{10, 20, 30}));
    EXPECT_EQ(editor->EditedEnvelope(), &colour);
    EXPECT_EQ(alpha.Keys().size(), 1u);

    // The strip takes rows 42 to 72; its halves share row 57, which edits the colour.
    Click({OnColour(3.0).x, 57});
    EXPECT_EQ(colour.Keys().size(), 2u);
    EXPECT_EQ(alpha.Keys().size(), 1u);
}

TEST_F(ColorEnvelopeEditorTest, AKeyWithinFivePixelsIsPickedShownAndEditedByThePicker) {
    Add(colour, 2.0, {255, 128, 7.9});
    Add(alpha, 2.0, {64});
    const Point key = OnColour(2.0);
    // Four pixels off is still a hit, so the press selects the key and adds none.
    Click({key.x + 4, key.y});
    ASSERT_EQ(editor->CurrentKey(), colour.Keys()[0].get());
    EXPECT_EQ(editor->Picker().Red(), 255);
    EXPECT_EQ(editor->Picker().Green(), 128);
    EXPECT_EQ(editor->Picker().Blue(), 7) << "truncated to a byte";
    EXPECT_EQ(colour.Keys().size(), 1u);

    Click({OnAlpha(2.0).x - 4, OnAlpha(2.0).y});
    ASSERT_EQ(editor->CurrentKey(), alpha.Keys()[0].get());
    EXPECT_EQ(editor->Picker().Alpha(), 64);
    // Now the edit runs the other way, from the picker's field into the current key. The colour
    // key keeps its 7.9, so showing a key as bytes does not write the truncated value back.
    ASSERT_TRUE(editor->Picker().AlphaFieldControl()->GetUnitField()->Commit(String("128")));
    Settle();
    EXPECT_EQ(alpha.Keys()[0]->values, std::vector<double>{128});
    EXPECT_EQ(colour.Keys()[0]->values, (std::vector<double>{255, 128, 7.9})) << "only the current key changes";

    Click({OnColour(2.0).x + 7, OnColour(2.0).y});  // beyond 5 pixels: a new key
    EXPECT_EQ(colour.Keys().size(), 2u);

    // Values past either end of a byte, as a file may hold them, show as the nearest byte.
    Add(colour, 4.0, {300, -5, 0});
    Click(OnColour(4.0));
    EXPECT_EQ(editor->Picker().Red(), 255);
    EXPECT_EQ(editor->Picker().Green(), 0);
}

TEST_F(ColorEnvelopeEditorTest, DragsAndTheTimeFieldMoveTheKeyWithinTheRangeAndOffOtherKeys) {
    Add(colour, 1.0, {0, 0, 0});
    Add(colour, 3.0, {0, 0, 0});
    const Point key = OnColour(1.0);
    Press(*panel, key.x, key.y);
    Move(*panel, editor->TimeToX(2.0), key.y);
    EXPECT_NEAR(colour.Keys()[0]->time, 2.0, PixelTime());
    // The key stops at 5 s, the end of the range, and passes the one at 3 s on the way. It moves
    // from index 0 to index 1, yet the drag still holds it and it stays current.
    Move(*panel, kWidth + 300, key.y);  // far beyond the end of the range
    EXPECT_EQ(Times(colour), (std::vector<double>{3.0, 5.0}));
    EXPECT_EQ(editor->CurrentTime(), 5.0);
    Release(*panel, kWidth + 300, key.y);

    UnitField& field = *editor->TimeField().GetUnitField();
    ASSERT_TRUE(field.Commit(String("3")));
    Settle();
    EXPECT_EQ(Times(colour), (std::vector<double>{3.0, 5.0})) << "3 s is taken";
    // A time below the range is not refused but held at 0, and the field then shows 0 instead of
    // the -2 typed.
    ASSERT_TRUE(field.Commit(String("-2")));
    Settle();
    EXPECT_EQ(Times(colour), (std::vector<double>{0.0, 3.0}));
    EXPECT_EQ(field.Value(), 0.0);
    EXPECT_EQ(editor->CurrentKey(), colour.Keys()[0].get());
}

TEST_F(ColorEnvelopeEditorTest, DeletingTheCurrentKeyMakesItsNeighbourCurrent) {
    Add(alpha, 1.0, {10});
    Add(alpha, 2.0, {20});
    Add(alpha, 3.0, {30});
    Click(OnAlpha(3.0));
    Key(*panel, kKeyDelete);
    EXPECT_EQ(Times(alpha), (std::vector<double>{1.0, 2.0}));
    EXPECT_EQ(editor->CurrentKey(), alpha.Keys()[1].get()) << "the last went: the one before it";
    EXPECT_EQ(editor->Picker().Alpha(), 20);
    // Steps back to the key at 1 s, so that the next Delete has a following key to move to.
    editor->PreviousKey();
    Key(*panel, kKeyDelete);
    EXPECT_EQ(editor->CurrentKey(), alpha.Keys()[0].get()) << "the next one";
    EXPECT_EQ(editor->CurrentTime(), 2.0);
    Key(*panel, kKeyDelete);
    EXPECT_TRUE(alpha.Keys().empty());
    EXPECT_EQ(editor->CurrentKey(), nullptr);
}

TEST_F(ColorEnvelopeEditorTest, NextAndPreviousWalkTheEditedEnvelope) {
    Add(colour, 1.0, {1, 2, 3});
    Add(colour, 2.0, {4, 5, 6});
    // With no current key, the first NextKey takes the first key. The third call finds nothing
    // after the second key and stays there.
    editor->NextKey();
    EXPECT_EQ(editor->CurrentKey(), colour.Keys()[0].get());
    editor->NextKey();
    editor->NextKey();
    EXPECT_EQ(editor->CurrentKey(), colour.Keys()[1].get());
    EXPECT_EQ(editor->Picker().Blue(), 6);
    editor->PreviousKey();
    EXPECT_EQ(editor->CurrentTime(), 1.0);

    Click({editor->LinearButton().Left() + 4, editor->LinearButton().Top() + 4});
    EXPECT_EQ(colour.Keys()[0]->spline, 0);
    EXPECT_EQ(colour.Keys()[1]->spline, 1) << "the current key alone";
    editor->NextKey();
    EXPECT_FALSE(editor->LinearButton().IsPressed()) << "it shows the current key's segment";
}

// The letters work in either case, but only with a current key, so the first 'T' leaves the mode
// at None. Ten pixels to the right then bring the tension to 0.1, and 'C' shows that the
// continuity was left at 0.
TEST_F(ColorEnvelopeEditorTest, TcbKeysNeedACurrentKeyAndDragItsParameter) {
    Key(*panel, 'T');
    EXPECT_EQ(editor->Mode(), TcbMode::None);
    Add(colour, 1.0, {0, 0, 0});
    const Point key = OnColour(1.0);
    Click(key);
    Key(*panel, 't');
    EXPECT_EQ(editor->Mode(), TcbMode::Tension);
    Press(*panel, key.x, key.y);
    Move(*panel, key.x + 10, key.y);
    Release(*panel, key.x + 10, key.y);
    EXPECT_NEAR(colour.Keys()[0]->tension, 0.1, 1e-12);
    EXPECT_EQ(colour.Keys()[0]->time, 1.0) << "in a mode the key does not move";
    EXPECT_EQ(editor->StatusLabel().Text(), "Tension = 0.100000");
    Key(*panel, 'C');
    EXPECT_EQ(editor->StatusLabel().Text(), "Continuity = 0.000000");
}

TEST_F(ColorEnvelopeEditorTest, PanZoomAndFitKeepARangeToShow) {
    editor->Pan(40, 0);  // the content to the right: earlier times
    EXPECT_EQ(editor->StartTime(), 0.0);
    EXPECT_EQ(editor->EndTime(), 5.0) << "the start stays at 0 and the range keeps its width";
    // Panning 20 to the left shows later times: both ends move by 0.5 s, and the width stays 5 s.
    editor->Pan(-20, 0);
    EXPECT_DOUBLE_EQ(editor->StartTime(), 0.5);
    EXPECT_DOUBLE_EQ(editor->EndTime(), 5.5);
    // Zooming moves the end and leaves the start at 0.5 s, so the shortest range ends at 0.6 s.
    editor->Zoom(-1000, 0);
    EXPECT_DOUBLE_EQ(editor->EndTime(), 0.6) << "at least 0.1 s";

    Add(alpha, 2.5, {0});
    editor->Fit();
    EXPECT_EQ(editor->StartTime(), 0.0);
    EXPECT_EQ(editor->EndTime(), 2.5) << "the alpha keys alone";
    alpha.ClearKeys();
    Add(colour, 0.0, {0, 0, 0});
    editor->Fit();
    EXPECT_DOUBLE_EQ(editor->EndTime(), 0.1) << "one key at 0 leaves the shortest range";
    // A range of no width would make the conversion from pixel to time divide by zero; the 0.1 s
    // minimum keeps the new key's time finite.
    Click(OnColour(0.05));
    EXPECT_TRUE(std::isfinite(editor->CurrentTime()));
}

TEST_F(ColorEnvelopeEditorTest, ClearEmptiesBothAndStops) {
    colour.endBehavior = EnvelopeEndBehavior::Repeat;
    Add(colour, 1.0, {0, 0, 0});
    Add(alpha, 1.0, {0});
    // The press makes alpha the edited envelope and its key current, and the zoom changes the
    // range, so the checks below see Clear reset all three.
    Click(OnAlpha(1.0));
    editor->Zoom(40, 0);
    editor->Clear();
    EXPECT_TRUE(colour.Keys().empty());
    EXPECT_TRUE(alpha.Keys().empty());
    EXPECT_EQ(colour.endBehavior, EnvelopeEndBehavior::Stop);
    EXPECT_EQ(alpha.endBehavior, EnvelopeEndBehavior::Stop);
    EXPECT_EQ(editor->EndTime(), 5.0);
    EXPECT_EQ(editor->EditedEnvelope(), &colour);
    EXPECT_EQ(editor->CurrentKey(), nullptr);
}

// Adds a file path and recorded messages to the editor fixture. The answers to file requests and
// questions must be queued before the Save or Load that asks for them.
class ColorEnvelopeEditorFileTest : public ColorEnvelopeEditorTest {
protected:
    void SetUp() override {
        ColorEnvelopeEditorTest::SetUp();
        RecordMessages();
        path = TestFolder() + "/colour.env";
    }
    std::string path;
};

TEST_F(ColorEnvelopeEditorFileTest, AFileHoldsTheColourEnvelopeThenTheAlphaEnvelope) {
    Add(colour, 0.5, {255, 0, 10});
    Add(colour, 2.0, {0, 255, 20});
    Add(alpha, 1.0, {128});
    alpha.endBehavior = EnvelopeEndBehavior::Repeat;
    AnswerFileRequests({path});
    editor->Save();

    std::FILE* file = std::fopen(path.c_str(), "rb");
    ASSERT_NE(file, nullptr);
    Envelope first(3, 0.0, 255.0, 1.0);
    Envelope second(1, 0.0, 255.0, 1.0);
    // Both loads read from the same open file, so the first must stop exactly where the second
    // envelope begins.
    EXPECT_EQ(first.Load(file), EnvelopeFileStatus::kOk);
    EXPECT_EQ(second.Load(file), EnvelopeFileStatus::kOk);
    std::fclose(file);
    EXPECT_EQ(Times(first), (std::vector<double>{0.5, 2.0}));
    EXPECT_EQ(Times(second), (std::vector<double>{1.0}));

    // Clear empties both envelopes and sets the end behaviour to Stop, so the keys and the Repeat
    // found afterwards can only come from the file.
    editor->Clear();
    AnswerFileRequests({path});
    editor->Load();
    EXPECT_EQ(Times(colour), (std::vector<double>{0.5, 2.0}));
    EXPECT_EQ(colour.Keys()[1]->values, (std::vector<double>{0, 255, 20}));
    EXPECT_EQ(alpha.Keys()[0]->values, std::vector<double>{128});
    EXPECT_EQ(alpha.endBehavior, EnvelopeEndBehavior::Repeat);
    EXPECT_TRUE(ToldTexts().empty());

    AnswerQuestions({false});
    // The file exists by now: the first answer names it, the question about it is answered no, and
    // nullopt gives up the request that follows.
    AnswerFileRequests({path, std::nullopt});
    editor->Save();
    EXPECT_EQ(questionTitles, std::vector<std::string>{"File already there"});
    EXPECT_EQ(host->FileRequests().Requests().front().title, "Save Color Envelope");
}

TEST_F(ColorEnvelopeEditorFileTest, AFileWithoutBothEnvelopesChangesNeither) {
    // A file with the colour envelope alone: the first read succeeds and the second finds no data.
    // The colour must keep its key at 1 s and not take the one at 4 s, so neither envelope may be
    // replaced until both are read.
    Envelope single(3, 0.0, 255.0, 1.0);
    Add(single, 4.0, {1, 2, 3});
    std::FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    ASSERT_EQ(single.Save(file), EnvelopeFileStatus::kOk);
    std::fclose(file);

    Add(colour, 1.0, {9, 9, 9});
    Add(alpha, 1.0, {9});
    AnswerFileRequests({path});
    editor->Load();
    EXPECT_EQ(Times(colour), std::vector<double>{1.0}) << "the colour envelope read, but the alpha did not";
    EXPECT_EQ(Times(alpha), std::vector<double>{1.0});
    ASSERT_EQ(ToldTexts().size(), 1u);
    EXPECT_NE(ToldTexts()[0].find("could not be loaded from " + path), std::string::npos) << ToldTexts()[0];
}

}  // namespace
