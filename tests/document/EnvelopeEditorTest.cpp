/*
 * Tests the envelope editor as a user works it: with clicks, drags, keys and typed fields on a
 * panel, and then with files. Bind fills the fixture's envelope and hands it to the editor, which
 * fits its view; At turns a frame and a value into the pixel to press; Keys reads the envelope
 * back in whole frames and values. The view decides where a key lies, so a point is worked out
 * again after anything that moves the view or the key. The file tests add queued answers and
 * replaceable file operations to the same fixture.
 */
#include "document/EnvelopeEditor.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "EditorTestSupport.h"
#include "platform/PanelInput.h"

namespace {

constexpr int32_t kWidth = 420;
constexpr int32_t kHeight = 300;
// Keys hold seconds while the tests count frames: frame 60 is the time 2.0.
constexpr double kFps = 30.0;
// A click here clears the selection and the current key; tests use it to start from none.
constexpr Point kOutside{5, 100};  // left of the curve area, on no child

struct FrameValue {
    double frame;
    double value;
    bool operator==(const FrameValue&) const = default;
};

// Lets gtest print a failed comparison of keys as frames and values instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const FrameValue& key) {
    return out << "(" << key.frame << ", " << key.value << ")";
}

// The editor fills the panel, bound to a one-channel envelope in -1000 .. 1000.
class EnvelopeEditorTest : public EditorTest {
protected:
    EnvelopeEditorTest() : EditorTest(kWidth, kHeight) {}
    void SetUp() override {
        EditorTest::SetUp();
        editor = new EnvelopeEditor(owner.get(), kFps);
        editor->SetRect({0, kWidth - 1, 0, kHeight - 1});
        // Without the focus the key events sent to the panel would not reach the editor.
        editor->SetFocus();
        Settle();
    }

    // Binds the envelope with keys at these frames and values, fitted.
    void Bind(const std::vector<FrameValue>& keys) {
        for (const FrameValue& key : keys) {
            auto owned = std::make_unique<EnvelopeKey>(1);
            owned->time = key.frame / kFps;
            owned->values[0] = key.value;
            // A refused key comes back as null, so two keys given for one frame fail here and not
            // later in a puzzling place.
            ASSERT_NE(envelope.InsertKey(std::move(owned)), nullptr);
        }
        // Bound only after the keys are in, since the view is fitted to the keys found at this
        // moment.
        editor->SetEnvelope(&envelope);
        Settle();
    }
    // Where the editor shows a frame and a value, in the panel.
    Point At(double frame, double value) const {
        // Rounded to the nearest pixel under the view of this moment. A point kept across a fit,
        // pan or zoom no longer hits its key.
        return {static_cast<int32_t>(std::lround(editor->FrameToX(frame))),
                static_cast<int32_t>(std::lround(editor->ValueToY(value * envelope.displayScale)))};
    }
    // Keys are counted in order of time, so an index may name another key after a drag has passed
    // a neighbour.
    EnvelopeKey* KeyAt(size_t index) const { return envelope.Keys()[index].get(); }
    // To the nearest whole frame and value: a pixel is less than one value here.
    std::vector<FrameValue> Keys() const {
        // A pixel seldom falls on a whole frame or value; rounding hides that remainder.
        std::vector<FrameValue> keys;
        for (const auto& key : envelope.Keys())
            keys.push_back({std::round(key->time * kFps), std::round(key->values[0])});
        return keys;
    }
    // In the order of selecting, not of time: a range made backwards lists the later key first.
    std::vector<const EnvelopeKey*> Selected() const {
        std::vector<const EnvelopeKey*> keys;
        for (const SelectionRecord& record : editor->Selection()) keys.push_back(record.key);
        return keys;
    }
    bool IsKeyOfEnvelope(const EnvelopeKey* key) const {
        for (const auto& owned : envelope.Keys())
            if (owned.get() == key) return true;
        return false;
    }
    // Selects the keys from the one at `first` to the one at `last` with a Shift click.
    void SelectRange(Point first, Point last) {
        // The plain click makes the first key current, and the range then runs from the current
        // key to the one clicked. Shift is let go at the end so that later clicks are plain.
        Click(first);
        Key(*panel, kKeyShift);
        Click(last);
        KeyUp(kKeyShift);
    }
    // Leaves the button down, so that a test can look at the drag in progress; the caller has to
    // release it.
    void Drag(Point from, Point to) {
        Press(*panel, from.x, from.y);
        Move(*panel, to.x, to.y);
    }

    Envelope envelope{1, -1000.0, 1000.0, 1.0};
    EnvelopeEditor* editor = nullptr;  // the owner's child
};

TEST_F(EnvelopeEditorTest, AClickOnAFreePlaceAddsAKeyThereSelectedAndCurrent) {
    Bind({{0, 0}, {60, 100}});
    Click(At(30, 40));
    ASSERT_EQ(Keys(), (std::vector<FrameValue>{{0, 0}, {30, 40}, {60, 100}}));
    EXPECT_EQ(editor->CurrentKey(), KeyAt(1));
    EXPECT_EQ(Selected(), (std::vector<const EnvelopeKey*>{KeyAt(1)}));
    EXPECT_EQ(editor->CurrentField().Value(), 30.0);
    // Compared with the key's own value, not with 40: the click lands on a whole pixel and so only
    // near 40.
    EXPECT_EQ(editor->ValueField().Value(), KeyAt(1)->values[0]);
    EXPECT_FALSE(editor->CurrentField().Flags() & UnitFieldFlags::ValueHidden);

    // The same frame a few pixels off picks the key; far off in value it is refused.
    const Point near = At(30, 40);
    Click({near.x + 3, near.y - 5});
    EXPECT_EQ(Keys().size(), 3u);
    EXPECT_EQ(editor->CurrentKey(), KeyAt(1));
}

// A key refused because its frame is taken is neither selected nor made current: the
// envelope has freed it (the address sanitizer sees any later use).
TEST_F(EnvelopeEditorTest, ARefusedNewKeyLeavesTheSelectionAlone) {
    Bind({{10, 0}, {40, 100}});
    Click(At(40, 100));
    ASSERT_EQ(editor->CurrentKey(), KeyAt(1));
    Click(At(10, 90));  // frame 10 is taken, and its key lies far below
    EXPECT_EQ(Keys(), (std::vector<FrameValue>{{10, 0}, {40, 100}}));
    EXPECT_EQ(editor->CurrentKey(), KeyAt(1));
    EXPECT_EQ(Selected(), (std::vector<const EnvelopeKey*>{KeyAt(1)}));

    // A typed frame that a key holds makes no key either.
    Click(kOutside);  // outside the curve: nothing selected, no current key
    ASSERT_EQ(editor->CurrentKey(), nullptr);
    // Without a current key a typed frame makes a new key, as a free one does in a later test;
    // frame 10 is not free.
    ASSERT_TRUE(editor->CurrentField().Commit(String("10")));
    Settle();
    EXPECT_EQ(Keys().size(), 2u);
    EXPECT_EQ(editor->CurrentKey(), nullptr);
    EXPECT_TRUE(Selected().empty());
    editor->RedrawNow();  // draws no freed key
}

// A press picks a key less than 10 pixels from it. Flat keys in an area 200 pixels high show
// 10 pixels a value, so the clicks 10 pixels above and below the key land exactly on the reach.
TEST_F(EnvelopeEditorTest, APressPicksAKeyOnlyUnderTenPixelsAwayInValue) {
    struct Case {
        int32_t dy;
        bool picked;
    };
    const Case cases[] = {{9, true}, {-9, true}, {10, false}, {-10, false}, {11, false}, {-11, false}};
    // The size is set before the keys are bound, so that the fit works with it. Flat keys get a
    // span of 20 values, and 200 pixels over 20 values make the 10 pixels a value asserted below.
    editor->SetRect({0, kWidth - 1, 0, 293});
    Bind({{0, 0}, {30, 0}});
    ASSERT_EQ(editor->CurveArea().Height(), 200);
    ASSERT_EQ(editor->ScaleY(), 10.0);
    const Point key = At(30, 0);
    ASSERT_EQ(editor->ValueToY(0.0), key.y) << "the key lies on a whole pixel";
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "dy " << c.dy);
        Click(kOutside);  // no current key
        Click({key.x, key.y + c.dy});
        // Ten pixels off, the key is out of reach and the click asks for a new one on frame 30.
        // That frame is taken, so nothing becomes current.
        EXPECT_EQ(editor->CurrentKey(), c.picked ? KeyAt(1) : nullptr);
        EXPECT_EQ(Keys(), (std::vector<FrameValue>{{0, 0}, {30, 0}})) << "no key is made on a frame taken";
    }
}

struct DragCase {
    int32_t dx;
    int32_t dy;
    KeyDrag drag;
};

TEST_F(EnvelopeEditorTest, AKeyMovesOnlyAfterFourPixelsAndAtFortyFiveDegreesInValue) {
    // The threshold counts each axis for itself: 3 and 3 stay undecided although the mouse has
    // gone more than 4 pixels in all. Once an axis reaches 4 the longer one wins, and a tie goes
    // to the value: 4 and 4 drag in value, 5 and -4 in time.
    const DragCase cases[] = {
        {3, 3, KeyDrag::Undecided}, {-3, 0, KeyDrag::Undecided}, {4, 0, KeyDrag::Time},   {-4, 3, KeyDrag::Time},
        {0, 4, KeyDrag::Value},     {4, 4, KeyDrag::Value},      {-4, -4, KeyDrag::Value}, {5, -4, KeyDrag::Time},
    };
    Bind({{10, 0}, {50, 100}});
    for (const DragCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "dx " << c.dx << " dy " << c.dy);
        const Point key = At(50, 100);
        Drag(key, {key.x + c.dx, key.y + c.dy});
        EXPECT_EQ(editor->Drag(), c.drag);
        if (c.drag == KeyDrag::Undecided) {
            EXPECT_EQ(Keys()[1], (FrameValue{50, 100}));
        }
        // Going back before the release undoes the move, so each case starts from the same key.
        Move(*panel, key.x, key.y);  // back where it started
        Release(*panel, key.x, key.y);
        EXPECT_EQ(editor->Drag(), KeyDrag::None);
        EXPECT_EQ(Keys()[1], (FrameValue{50, 100}));
    }
    // A value drag follows the mouse up by its pixels.
    const Point key = At(50, 100);
    Drag(key, {key.x, key.y - 20});
    Release(*panel, key.x, key.y - 20);
    // Twenty pixels divided by the pixels per value give the change; the small tolerance is for
    // floating point only.
    EXPECT_NEAR(envelope.Keys()[1]->values[0], 100 + 20 / editor->ScaleY(), 1e-9);
}

TEST_F(EnvelopeEditorTest, ATimeDragStopsAtFrameZeroAndNeverLandsOnAnotherKeysFrame) {
    Bind({{2, 0}, {10, 0}, {20, 50}});
    const Point key = At(20, 50);
    Press(*panel, key.x, key.y);
    // Moves without releasing, so the steps below are one long drag of one key. The row stays the
    // same throughout.
    const auto dragTo = [&](double frame) {
        Move(*panel, At(frame, 50).x, key.y);
        return Keys();
    };
    EXPECT_EQ(dragTo(15), (std::vector<FrameValue>{{2, 0}, {10, 0}, {15, 50}}));
    // Over a taken frame the key waits on the last free one it had, here 15.
    EXPECT_EQ(dragTo(10), (std::vector<FrameValue>{{2, 0}, {10, 0}, {15, 50}})) << "frame 10 is taken";
    // The key passes its neighbour on 10, and the envelope puts it in order of time again: it is
    // now the second.
    EXPECT_EQ(dragTo(5), (std::vector<FrameValue>{{2, 0}, {5, 50}, {10, 0}}));
    EXPECT_EQ(dragTo(2), (std::vector<FrameValue>{{2, 0}, {5, 50}, {10, 0}})) << "frame 2 is taken";
    Move(*panel, 1, key.y);  // far left of frame 0
    EXPECT_EQ(Keys(), (std::vector<FrameValue>{{0, 50}, {2, 0}, {10, 0}}));
    Release(*panel, 1, key.y);
    // Exactly zero, without the rounding of Keys: the stop is a true limit and not a near miss.
    EXPECT_EQ(editor->CurrentKey()->time, 0.0);
}

// Dragged 10 frames back by its later key, a selection moves that key the whole way; the
// earlier key, 4 frames from the start, stops at frame 0.
TEST_F(EnvelopeEditorTest, ASelectionDraggedBackStopsEachKeyAtFrameZero) {
    Bind({{4, 0}, {12, 0}});
    SelectRange(At(4, 0), At(12, 0));
    const Point key = At(12, 0);
    // A plain press on a key that is already selected keeps the whole selection, which is why both
    // keys move.
    Press(*panel, key.x, key.y);
    Move(*panel, At(2, 0).x, key.y);
    Release(*panel, At(2, 0).x, key.y);
    EXPECT_EQ(Keys(), (std::vector<FrameValue>{{0, 0}, {2, 0}}));
}

TEST_F(EnvelopeEditorTest, RangeAndToggleKeysSelectAndAStrayKeyUpChangesNothing) {
    Bind({{10, 0}, {20, 0}, {30, 0}, {40, 0}});
    Click(At(10, 0));
    Key(*panel, kKeyShift);
    Click(At(30, 0));
    EXPECT_EQ(Selected(), (std::vector<const EnvelopeKey*>{KeyAt(0), KeyAt(1), KeyAt(2)}));
    EXPECT_EQ(editor->CurrentKey(), KeyAt(2));
    // The new range replaces the old one: it runs from the key on 30, current since the last
    // click, back to 20, and the key on 10 drops out.
    Click(At(20, 0));  // backwards from the current key
    EXPECT_EQ(Selected(), (std::vector<const EnvelopeKey*>{KeyAt(2), KeyAt(1)}));
    KeyUp(kKeyShift);

    Key(*panel, kKeyControl);
    Click(At(40, 0));
    // This takes the key on 20 out of the selection and still makes it current: the current key
    // need not be a selected one.
    Click(At(20, 0));
    EXPECT_EQ(Selected(), (std::vector<const EnvelopeKey*>{KeyAt(2), KeyAt(3)}));
    EXPECT_EQ(editor->CurrentKey(), KeyAt(1));
    KeyUp(kKeyControl);

    // Key-ups whose key-downs went elsewhere leave plain clicks plain.
    KeyUp(kKeyShift);
    KeyUp(kKeyControl);
    KeyUp(kKeyShift);
    // A key-up has to set the state, not flip it: flipped by its one stray key-up, Control would
    // now count as held.
    EXPECT_FALSE(editor->RangeKeyHeld());
    EXPECT_FALSE(editor->ToggleKeyHeld());
    Click(At(10, 0));
    EXPECT_EQ(Selected(), (std::vector<const EnvelopeKey*>{KeyAt(0)}));
    EXPECT_EQ(editor->CurrentKey(), KeyAt(0));
}

TEST_F(EnvelopeEditorTest, TheArrowKeysStepThroughTheKeysAndLinearAppliesToTheSelection) {
    Bind({{10, 0}, {20, 5}, {30, 0}});
    Key(*panel, kKeyRight);
    EXPECT_EQ(editor->CurrentKey(), KeyAt(0)) << "without a current key: the first";
    Key(*panel, kKeyRight);
    EXPECT_EQ(editor->CurrentKey(), KeyAt(1));
    Key(*panel, kKeyShift);
    // With Shift held the arrow extends the selection to the next key instead of moving it there.
    Key(*panel, kKeyRight);
    KeyUp(kKeyShift);
    EXPECT_EQ(Selected(), (std::vector<const EnvelopeKey*>{KeyAt(1), KeyAt(2)}));
    // The button's position is relative to the editor, which starts at 0, 0 in the panel, so it
    // serves as a panel point here.
    Click({editor->LinearButton().Left() + 4, editor->LinearButton().Top() + 4});
    // The first key is not selected and keeps 1, the value of a curved segment; Linear writes 0.
    EXPECT_EQ(KeyAt(0)->spline, 1);
    EXPECT_EQ(KeyAt(1)->spline, 0);
    EXPECT_EQ(KeyAt(2)->spline, 0);
    Key(*panel, kKeyRight);  // no key after the last
    EXPECT_EQ(editor->CurrentKey(), KeyAt(2));
    Click(kOutside);
    Key(*panel, kKeyLeft);
    // The button's state is brought up to date by posted work, so it is read only after this.
    Settle();
    EXPECT_EQ(editor->CurrentKey(), KeyAt(2)) << "without a current key: the last";
    EXPECT_TRUE(editor->LinearButton().IsPressed()) << "it shows the current key's segment";
}

TEST_F(EnvelopeEditorTest, TcbKeysDragTheCurrentKeysParameterSideways) {
    Bind({{10, 0}, {30, 0}});
    Click(At(30, 0));
    Key(*panel, 'T');
    EXPECT_EQ(editor->Mode(), TcbMode::Tension);
    const Point empty = At(20, 0);
    // Ten pixels sideways add 0.1, a hundredth a pixel; the 30 pixels down count for nothing.
    Drag(empty, {empty.x + 10, empty.y + 30});
    Release(*panel, empty.x + 10, empty.y + 30);
    EXPECT_NEAR(KeyAt(1)->tension, 0.1, 1e-12);
    EXPECT_EQ(Keys().size(), 2u) << "the press made no key";
    Key(*panel, 'b');
    EXPECT_EQ(editor->Mode(), TcbMode::Bias);
    // Started on the key itself, this would be a time drag in plain mode. To the left the
    // parameter goes down, so the bias ends below 0.
    Drag(At(30, 0), At(25, 0));
    EXPECT_EQ(Keys()[1], (FrameValue{30, 0})) << "in a mode the key does not move";
    Release(*panel, At(25, 0).x, At(25, 0).y);
    EXPECT_LT(KeyAt(1)->bias, 0.0);
    // The same letter again leaves the mode, and upper and lower case are one.
    Key(*panel, 'B');
    EXPECT_EQ(editor->Mode(), TcbMode::None);

    // Without a current key the drag has nothing to change: a press makes a key.
    Click(kOutside);
    Key(*panel, 't');
    Click(At(20, 0));
    EXPECT_EQ(Keys().size(), 3u);
}

// Deleting the keys in the middle of a drag ends the drag: the freed keys are not moved.
TEST_F(EnvelopeEditorTest, DeleteRemovesTheSelectedKeysAndEndsADrag) {
    Bind({{10, 0}, {20, 10}, {30, 0}});
    Click(At(10, 0));
    Key(*panel, kKeyShift);
    // The Shift press selects both keys and makes the one on 20 current; the drag that follows
    // holds on to them.
    Press(*panel, At(20, 10).x, At(20, 10).y);
    KeyUp(kKeyShift);
    Move(*panel, At(20, 10).x, At(20, 10).y - 30);
    ASSERT_EQ(editor->Drag(), KeyDrag::Value);
    Key(*panel, kKeyDelete);
    EXPECT_EQ(editor->Drag(), KeyDrag::None);
    // The mouse must be let go as well, or the panel would keep sending moves to a drag that has
    // no key left.
    EXPECT_EQ(Control::CaptureOwner(), nullptr);
    // More movement and the release after the deletion: the key on 30 stays as it is, and no new
    // one appears.
    Move(*panel, At(20, 10).x, At(20, 10).y - 60);
    Release(*panel, At(20, 10).x, At(20, 10).y - 60);
    EXPECT_EQ(Keys(), (std::vector<FrameValue>{{30, 0}}));
    EXPECT_EQ(editor->CurrentKey(), nullptr);
    // With no current key there is no frame to show.
    EXPECT_TRUE(editor->CurrentField().Flags() & UnitFieldFlags::ValueHidden);
}

TEST_F(EnvelopeEditorTest, TheFieldsMoveTheSelectionAndAFreeTypedFrameMakesAKey) {
    Bind({{10, 0}, {20, 10}});
    SelectRange(At(10, 0), At(20, 10));
    // The current key, on 20, goes from 10 to 15. The same 5 is added to the other, from 0 to 5.
    ASSERT_TRUE(editor->ValueField().Commit(String("15")));
    Settle();
    EXPECT_EQ(Keys(), (std::vector<FrameValue>{{10, 5}, {20, 15}})) << "both by the current key's change";
    // Again a difference: 20 to 25 is 5 frames, so the other key goes from 10 to 15.
    ASSERT_TRUE(editor->CurrentField().Commit(String("25")));
    Settle();
    EXPECT_EQ(Keys(), (std::vector<FrameValue>{{15, 5}, {25, 15}}));

    Click(kOutside);
    // Nothing is current now, so the typed frame moves no key but makes one, with the value 0.
    ASSERT_TRUE(editor->CurrentField().Commit(String("40")));
    Settle();
    EXPECT_EQ(Keys(), (std::vector<FrameValue>{{15, 5}, {25, 15}, {40, 0}}));
    EXPECT_EQ(editor->CurrentKey(), KeyAt(2));
}

TEST_F(EnvelopeEditorTest, FitFramesTheKeysAndCentresFlatOnesInTwentyUnits) {
    // Two keys of the same value have no height to fit, so the view takes 10 on each side: -5 to
    // 15.
    Bind({{0, 5}, {30, 5}});
    // The offset is the negative of the value at the bottom edge, hence the sign.
    EXPECT_DOUBLE_EQ(-editor->OffsetY(), -5.0) << "the bottom shows 5 - 10";
    EXPECT_DOUBLE_EQ(editor->ScaleY(), editor->CurveArea().Height() / 20.0);
    EXPECT_DOUBLE_EQ(editor->ValueToY(5.0), editor->CurveArea().bottom - editor->CurveArea().Height() / 2.0);
    EXPECT_EQ(editor->OffsetX(), 0.0) << "a start below frame 0 becomes 0";
    // The view ends 1.5 frames after the last key. The same margin before the first would start at
    // -1.5, and the start is held at 0.
    EXPECT_DOUBLE_EQ(editor->ScaleX(), editor->CurveArea().Width() / (31.5 - 0.0));

    editor->Pan(1000, 0);
    EXPECT_EQ(editor->OffsetX(), 0.0) << "frame 0 never leaves the left edge";
    const Rect& area = editor->CurveArea();
    // Negative amounts enlarge. The limits are about one frame across the area and a tenth of a
    // value up it.
    editor->Zoom(-100000, -100000);
    EXPECT_EQ(editor->ScaleX(), area.right - area.left - 1);
    EXPECT_EQ(editor->ScaleY(), area.Height() * 10.0);
    editor->Zoom(100000, 100000);
    // The other limit shows 10000 frames or values at once: 1 / 0.0001.
    EXPECT_DOUBLE_EQ(editor->ScaleX(), area.Width() * 0.0001);
    EXPECT_DOUBLE_EQ(editor->ScaleY(), area.Height() * 0.0001);
}

TEST_F(EnvelopeEditorTest, TheHandlesPanAndZoomByTheirDragAndTheFitHandleFits) {
    Bind({{0, 0}, {30, 10}});
    const double sx = editor->ScaleX();
    const double offY = editor->OffsetY();
    // A handle's own rectangle is relative to its parent, while a press needs a point in the
    // panel.
    const auto centre = [](Control& control) {
        const Rect rect = control.LocalToPanel(control.LocalBounds());
        return Point{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    };
    const Point pan = centre(editor->PanHandle());
    Press(*panel, pan.x, pan.y);
    Move(*panel, pan.x - 20, pan.y + 10);
    Release(*panel, pan.x - 20, pan.y + 10);
    EXPECT_DOUBLE_EQ(editor->OffsetX(), -20 / sx) << "the curve follows the handle to the left";
    // Rows count downwards, so moving the curve down lowers the offset; divided by the scale, 10
    // pixels become values.
    EXPECT_DOUBLE_EQ(editor->OffsetY(), offY - 10 / editor->ScaleY()) << "and down";

    const Point zoom = centre(editor->ZoomHandle());
    Press(*panel, zoom.x, zoom.y);
    Move(*panel, zoom.x + 100, zoom.y);
    Release(*panel, zoom.x + 100, zoom.y);
    // The scale changes by a power and not by a fixed amount: e to the 0.4605 is the fifth root of
    // ten, 1.585.
    EXPECT_NEAR(editor->ScaleX(), sx / std::exp(0.46051702), 1e-9) << "100 pixels right: 1.585 times smaller";

    Click(centre(editor->FitHandle()));
    EXPECT_DOUBLE_EQ(editor->ScaleX(), sx);
    EXPECT_EQ(editor->OffsetX(), 0.0);
}

// An editor too small for its curve area keeps its view and draws without dividing by 0 or
// drawing grid lines for ever.
TEST_F(EnvelopeEditorTest, AnEditorWithoutRoomKeepsItsScalesAndDraws) {
    Bind({{0, 0}, {30, 10}});
    // Short of room both ways, then in width, then in height.
    for (const Rect& rect : {Rect{0, 40, 0, 40}, Rect{0, 4, 0, 200}, Rect{0, 300, 0, 94}}) {
        editor->SetRect(rect);
        // Fitting and zooming are called directly because both work with the size of the area,
        // which may have nothing left here.
        editor->Fit();
        editor->Zoom(50, -50);
        EXPECT_GT(editor->ScaleX(), 0.0);
        EXPECT_GT(editor->ScaleY(), 0.0);
        EXPECT_TRUE(std::isfinite(editor->OffsetX()) && std::isfinite(editor->OffsetY()));
        editor->Invalidate();
        // Draws at once, so that a division by zero or an endless loop would show inside this
        // case.
        editor->RedrawNow();
    }
}

TEST_F(EnvelopeEditorTest, ClearLeavesOneKeyAtZeroWithStop) {
    // Set before binding, since the choice shows the behaviour found when the envelope is bound.
    envelope.endBehavior = EnvelopeEndBehavior::Repeat;
    Bind({{10, 4}, {20, 8}});
    EXPECT_EQ(editor->EndChoice().Label(), "Repeat");
    // Makes a key current that Clear is about to free; the editor must end up on the new key.
    Click(At(10, 4));
    Click({editor->ClearButton().Left() + 4, editor->ClearButton().Top() + 4});
    EXPECT_EQ(Keys(), (std::vector<FrameValue>{{0, 0}}));
    EXPECT_EQ(envelope.endBehavior, EnvelopeEndBehavior::Stop);
    EXPECT_EQ(editor->EndChoice().Label(), "Stop");
    EXPECT_EQ(editor->CurrentKey(), KeyAt(0));
    // The key left over is current but not selected.
    EXPECT_TRUE(Selected().empty());
}

TEST_F(EnvelopeEditorTest, DrawsTheCurveInYellowAndTheKeysAsBoxes) {
    Bind({{0, 0}, {60, 0}});
    // Selects the last key and makes it current, while the first stays plain: the two looks are
    // compared below.
    Click(At(60, 0));
    editor->Invalidate();
    editor->RedrawNow();
    const int32_t row = static_cast<int32_t>(std::trunc(editor->ValueToY(0.0)));
    const Rect& area = editor->CurveArea();
    int32_t yellow = 0;
    // Counts the yellow pixels of one row, leaving out the two edge columns of the area.
    for (int32_t x = area.left + 1; x < area.right; ++x) yellow += Pixel(*panel, x, row) == 0xFFFF00u;
    // Not the whole row: the boxes of the keys lie on it too and cover part of the curve.
    EXPECT_GT(yellow, area.Width() * 3 / 4);
    const Point key = At(60, 0);
    const Point first = At(0, 0);
    EXPECT_EQ(Pixel(*panel, key.x, key.y), Shade(Palette::EditText)) << "selected inside";
    // Two pixels out from the centre both ways is a corner of the box.
    EXPECT_EQ(Pixel(*panel, key.x - 2, key.y - 2), Shade(Palette::EditText)) << "the current key's frame";
    // Frame 0 lies at the left edge of the view, so this key is looked at on its right side.
    EXPECT_EQ(Pixel(*panel, first.x + 1, first.y), Shade(Palette::FocusFrame));
    EXPECT_EQ(Pixel(*panel, first.x + 2, first.y - 2), Shade(Palette::Text));
}

// Files -----------------------------------------------------------------------------------

class EnvelopeEditorFileTest : public EnvelopeEditorTest {
protected:
    void SetUp() override {
        EnvelopeEditorTest::SetUp();
        // Before any test saves or loads: a message box would otherwise open as a panel, and
        // ToldTexts would have nothing to read.
        RecordMessages();
        path = TestFolder() + "/curve.env";
    }
    std::string path;
};

TEST_F(EnvelopeEditorFileTest, SaveAndLoadRoundTripAndAskBeforeReplacing) {
    envelope.endBehavior = EnvelopeEndBehavior::PingPong;
    Bind({{0, 1.5}, {15, -3}, {45, 7.25}});
    // One key gets a tension and another a linear segment, so that a field lost or mixed up in the
    // file shows.
    KeyAt(1)->tension = 0.5;
    KeyAt(2)->spline = 0;
    AnswerFileRequests({path});
    editor->Save();
    ASSERT_TRUE(std::filesystem::exists(path));

    Envelope loaded(1, -1000.0, 1000.0, 1.0);
    EnvelopeEditor& other = *new EnvelopeEditor(owner.get(), kFps);
    other.SetEnvelope(&loaded);
    AnswerFileRequests({path});
    other.Load();
    ASSERT_EQ(loaded.Keys().size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        // Compared without tolerance: the file has to bring back the same doubles.
        EXPECT_EQ(loaded.Keys()[i]->time, envelope.Keys()[i]->time);
        EXPECT_EQ(loaded.Keys()[i]->values, envelope.Keys()[i]->values);
        EXPECT_EQ(loaded.Keys()[i]->spline, envelope.Keys()[i]->spline);
        EXPECT_EQ(loaded.Keys()[i]->tension, envelope.Keys()[i]->tension);
    }
    EXPECT_EQ(loaded.endBehavior, EnvelopeEndBehavior::PingPong);
    EXPECT_EQ(other.EndChoice().Label(), "PingPong");

    // Over an existing file: "no" asks for another name (cancelled here), "yes" writes.
    const auto before = std::filesystem::file_size(path);
    // An emptied envelope makes a smaller file, so the size alone tells whether the old one was
    // replaced.
    envelope.ClearKeys();
    AnswerQuestions({false, true});
    // The first save takes the path, hears "no" and gets the cancel; the second takes the path
    // again and hears "yes".
    AnswerFileRequests({path, std::nullopt, path});
    editor->Save();
    // After "no" and the cancel the old file must be untouched, not emptied by an early opening
    // for writing.
    EXPECT_EQ(std::filesystem::file_size(path), before);
    editor->Save();
    EXPECT_LT(std::filesystem::file_size(path), before);
    EXPECT_EQ(questionTitles, (std::vector<std::string>{"File already exists", "File already exists"}));
    const auto& requests = host->FileRequests().Requests();
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests.front().title, "Save Envelope");
    EXPECT_EQ(requests.front().pattern, "*.env");
    EXPECT_TRUE(ToldTexts().empty());
}

TEST_F(EnvelopeEditorFileTest, AFileOfAnotherChannelCountKeepsTheKeysAndSaysWhy) {
    Envelope colour(3, 0.0, 255.0, 1.0);
    // Written by the envelope itself, so the file is a good one and only its three channels do not
    // fit the editor's one.
    colour.InsertKey(std::make_unique<EnvelopeKey>(3));
    std::FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    ASSERT_EQ(colour.Save(file), EnvelopeFileStatus::kOk);
    std::fclose(file);

    Bind({{10, 4}, {20, 8}});
    Click(At(20, 8));
    AnswerFileRequests({path});
    editor->Load();
    EXPECT_EQ(Keys(), (std::vector<FrameValue>{{10, 4}, {20, 8}}));
    // The file has to be turned down before the old keys are freed, or the current key would point
    // at nothing.
    EXPECT_EQ(editor->CurrentKey(), KeyAt(1)) << "the keys and the selection stay";
    ASSERT_EQ(ToldTexts().size(), 1u);
    EXPECT_NE(ToldTexts()[0].find("the envelope file has another number of channels"), std::string::npos)
        << ToldTexts()[0];
    EXPECT_NE(ToldTexts()[0].find(path), std::string::npos);
}

TEST_F(EnvelopeEditorFileTest, AFileThatCannotBeWrittenOrReadIsReported) {
    Bind({{10, 4}});
    // Refuses writing from the start; reading is refused further down, after the save.
    RefusingFiles refusing(EACCES);
    editor->SetFileOperations(refusing);
    AnswerFileRequests({path});
    editor->Save();
    refusing.refuseRead = true;
    AnswerFileRequests({path});
    // No file was ever written to this path, so a real opening would fail for another reason. The
    // text expected for the load shows that the refusal was used.
    editor->Load();
    ASSERT_EQ(ToldTexts().size(), 2u);
    EXPECT_NE(ToldTexts()[0].find("could not be saved to " + path + ": Permission denied"), std::string::npos)
        << ToldTexts()[0];
    EXPECT_NE(ToldTexts()[1].find("could not be loaded from " + path + ": Permission denied"), std::string::npos)
        << ToldTexts()[1];
    EXPECT_EQ(Keys(), (std::vector<FrameValue>{{10, 4}}));
}

// Writes that do not get out (a full disk) are reported too, not only a file that will not
// open.
class FullDisk : public FileOperations {
public:
    std::FILE* Open(const char* path, const char* mode) override {
        // This device opens like any file but fails each write for lack of space. Small output
        // waits in the stream's buffer, so the error may come only with the flush or the close.
        return std::strchr(mode, 'w') ? FileOperations::Open("/dev/full", mode) : FileOperations::Open(path, mode);
    }
};

TEST_F(EnvelopeEditorFileTest, AFullDiskIsReported) {
    Bind({{10, 4}});
    FullDisk full;
    editor->SetFileOperations(full);
    AnswerFileRequests({path});
    editor->Save();
    ASSERT_EQ(ToldTexts().size(), 1u);
    // The message names the path the user chose, and a reason of its own, since here the opening
    // succeeded.
    EXPECT_NE(ToldTexts()[0].find("could not be saved to " + path + ": the envelope file could not be written"),
              std::string::npos)
        << ToldTexts()[0];
}

TEST_F(EnvelopeEditorFileTest, AReadOnlyFolderIsReported) {
    if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
    Bind({{10, 4}});
    // Reading and entering stay allowed, making a file does not. TearDown gives the rights back
    // before it removes the folder.
    std::filesystem::permissions(TestFolder(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    AnswerFileRequests({path});
    editor->Save();
    ASSERT_EQ(ToldTexts().size(), 1u);
    // Here the reason comes from the file system itself, with the editor's usual file operations
    // in place.
    EXPECT_NE(ToldTexts()[0].find("Permission denied"), std::string::npos) << ToldTexts()[0];
}

}  // namespace
