/*
 * Tests the toolkit's wrappers around native host controls: how their rectangles translate, when
 * the native part is drawn or erased, how presses come back as notifications, and what remains
 * when the wrapper or the host panel goes first. A test typically builds a control under the
 * fixture's parent, changes it through the toolkit and looks at the native side, by reading its
 * tags or through a DrawSpy that logs draw modes on their way to the real table.
 */
#include "ui/HostControl.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Probe.h"
#include "UiTestSupport.h"

namespace {

// Stands between one native control and its function table and records its draw modes.
class DrawSpy {
public:
    // Swaps the control's whole table pointer, so a spy records only what is drawn after it is
    // made, and it has to go before the native control does, since the destructor writes to it.
    explicit DrawSpy(NativeControl* native) : native_(native), real_(native->functions) {
        active_ = this;
        native->functions = &kTable;
    }
    ~DrawSpy() {
        native_->functions = real_;
        active_ = nullptr;
    }
    std::vector<ControlDrawMode> modes;

private:
    static void Draw(NativeControl* control, ControlDrawMode mode) {
        active_->modes.push_back(mode);
        active_->real_->draw(control, mode);
    }
    static void Get(NativeControl* control, ControlTag tag, NativeValue* value) {
        active_->real_->get(control, tag, value);
    }
    static void Set(NativeControl* control, ControlTag tag, const NativeValue* value) {
        active_->real_->set(control, tag, value);
    }
    // The functions in the table get no pointer to a spy, so they find it here; this allows one
    // live spy at a time.
    static inline DrawSpy* active_ = nullptr;
    static constexpr NativeControlFunctions kTable{Draw, Get, Set};

    NativeControl* native_;
    const NativeControlFunctions* real_;
};

NativeValue Read(NativeControl* native, ControlTag tag) {
    NativeValue value{};
    value.type = NativeValueType::Integer;
    native->functions->get(native, tag, &value);
    return value;
}

void WriteInteger(NativeControl* native, ControlTag tag, int32_t integer) {
    NativeValue value{};
    value.type = NativeValueType::Integer;
    value.integer = integer;
    native->functions->set(native, tag, &value);
}

// Host controls inside a parent whose origin is at panel (10, 10).
class HostControlTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        panel = OpenPanel(400, 200);
        // Rects are left, right, top, bottom with both ends included: this parent covers panel
        // columns 10 to 389.
        parent = std::make_unique<Probe>("parent", log, panel.get(), Rect{10, 389, 10, 189});
        parent->ignored = {MsgPaint, MsgMoved, MsgResized, MsgAncestorHidden, MsgHiddenChanged};
    }
    void TearDown() override {
        parent.reset();
        panel.reset();
        UiTest::TearDown();
    }

    Log log;
    std::unique_ptr<Panel> panel;
    std::unique_ptr<Probe> parent;
};

// The expected rectangles come from a native control at panel (100, 50), 200 x 30. Less the
// parent's origin it spans columns 90 to 289 and rows 40 to 69. Button and text lie 6 inside on
// every side, giving 96 to 283 and 46 to 63; the OpenGL one loses 12 left, 10 right and 5 above
// and below.
struct GeometryCase {
    const char* name;
    std::function<HostControl*(Control*)> make;
    Rect expected;
};

TEST_F(HostControlTest, RectangleLiesInsideTheNativeOneAndConvertsBack) {
    const GeometryCase cases[] = {
        {"button", [](Control* p) { return new HostButtonControl(p, "OK"); }, {96, 283, 46, 63}},
        {"text", [](Control* p) { return new HostTextControl(p, "Some text"); }, {96, 283, 46, 63}},
        {"OpenGL", [](Control* p) { return new HostGLControl(p, 50, 20); }, {102, 279, 45, 64}},
    };
    for (const GeometryCase& c : cases) {
        std::unique_ptr<HostControl> control(c.make(parent.get()));
        NativeControl* native = control->Native();
        ASSERT_NE(native, nullptr) << c.name;
        WriteInteger(native, ControlTag::X, 100);
        WriteInteger(native, ControlTag::Y, 50);
        WriteInteger(native, ControlTag::Width, 200);
        WriteInteger(native, ControlTag::Height, 30);
        EXPECT_EQ(control->GetRect(), c.expected) << c.name;

        // Clearing both values first means that the checks of X and Width below can pass only if
        // SetRect wrote them to the native control.
        WriteInteger(native, ControlTag::X, 0);
        WriteInteger(native, ControlTag::Width, 0);
        control->SetRect(c.expected);
        EXPECT_EQ(Read(native, ControlTag::X).integer, 100) << c.name;
        EXPECT_EQ(Read(native, ControlTag::Y).integer, 50) << c.name;
        EXPECT_EQ(Read(native, ControlTag::Width).integer, 200) << c.name;
        EXPECT_EQ(Read(native, ControlTag::Height).integer, 30) << c.name;
    }
}

TEST_F(HostControlTest, DisabledControlIsDrawnNormallyThenGhosted) {
    HostTextControl text(parent.get(), "label");
    // Made after the text control, so the list holds just what SetEnabled draws.
    DrawSpy spy(text.Native());
    text.SetEnabled(0);
    EXPECT_EQ(spy.modes, (std::vector<ControlDrawMode>{ControlDrawMode::Normal, ControlDrawMode::Ghosted}));
}

TEST_F(HostControlTest, HidingTheParentErasesTheNativePartAndShowingItDrawsIt) {
    auto* button = new HostButtonControl(parent.get(), "Press");
    DrawSpy spy(button->Native());
    parent->SetHidden(true);
    EXPECT_EQ(spy.modes, (std::vector<ControlDrawMode>{ControlDrawMode::Erase}));
    spy.modes.clear();
    parent->SetHidden(false);
    EXPECT_EQ(spy.modes, (std::vector<ControlDrawMode>{ControlDrawMode::Normal}));
}

TEST_F(HostControlTest, ToolkitPaintAsksTheHostWhichPaintsInsideItsCallback) {
    Log own;
    auto* gl = new HostGLControl(parent.get(), 40, 30);
    gl->SetRect({0, 39, 0, 29});
    DrawSpy spy(gl->Native());
    // The redraw reaches the control through its native table, once; the native draw then calls
    // back into the wrapper, which paints there and is no longer dirty.
    parent->Invalidate();
    parent->RedrawNow();
    EXPECT_EQ(spy.modes, (std::vector<ControlDrawMode>{ControlDrawMode::Normal}));
    EXPECT_FALSE(gl->IsDirty()) << "painted from the host's callback";
    EXPECT_EQ(std::count(log.begin(), log.end(), "parent:265"), 1) << "the parent hears of the paint at once";
}

TEST_F(HostControlTest, ButtonPressReachesTheParentAtOnceAsAHostEvent) {
    auto* button = new HostButtonControl(parent.get(), "Press");
    button->SetRect({20, 99, 20, 39});
    MessageNode* sender = nullptr;
    MessageArg code = 0;
    parent->reaction = [&](const Message& message) {
        // Paint notices reach the parent as MsgNotify too, and would overwrite the sender of the
        // press.
        if (message.id != MsgNotify || message.data == MsgPaint) return;
        sender = NotificationSender(message);
        code = message.data;
    };
    Press(*panel, 70, 40);
    Release(*panel, 70, 40);
    EXPECT_EQ(sender, button);
    EXPECT_EQ(code, MsgHostEvent);

    sender = nullptr;
    button->SetEnabled(0);
    Press(*panel, 70, 40);
    Release(*panel, 70, 40);
    EXPECT_EQ(sender, nullptr) << "a disabled button reports nothing";
}

// The native control outlives its wrapper inside the host panel: it must forget the wrapper
// and stay out of sight, and a later redraw of the panel must not reach the freed wrapper.
TEST_F(HostControlTest, DestroyedWrapperLeavesItsNativeControlDisconnectedAndErased) {
    auto* text = new HostTextControl(parent.get(), "goes away");
    NativeControl* native = text->Native();
    std::vector<ControlDrawMode> modes;
    {
        // The inner scope puts the real table back before the reads below, and modes is copied out
        // because the spy's list goes with it.
        DrawSpy spy(native);
        delete text;
        modes = spy.modes;
    }
    EXPECT_EQ(modes, (std::vector<ControlDrawMode>{ControlDrawMode::Erase}));
    NativeValue value{};
    native->functions->get(native, ControlTag::UserData, &value);
    native->functions->get(native, ControlTag::DrawCallback, &value);
    native->functions->get(native, ControlTag::EventCallback, &value);
    EXPECT_EQ(value.userData, nullptr);
    EXPECT_EQ(value.drawCallback, nullptr);
    EXPECT_EQ(value.eventCallback, nullptr);
    EXPECT_EQ(Read(native, ControlTag::Width).integer, 0);

    panel->RequestRedraw();
    Press(*panel, 0, 0);
}

TEST_F(HostControlTest, ChildrenOutlivingTheHostPanelLeaveItsNativeControlsAlone) {
    auto* button = new HostButtonControl(parent.get(), "Press");
    // With the host panel gone the wrapper has no native pointer any more. Enabling it and moving
    // it must still work on the toolkit side alone, and the last check reads back the rectangle
    // just set.
    panel->DestroyHostPanel();
    EXPECT_EQ(button->Native(), nullptr);
    button->SetEnabled(0);
    button->SetRect({0, 9, 0, 9});
    EXPECT_EQ(button->GetRect(), (Rect{0, 9, 0, 9}));
}

TEST_F(HostControlTest, TextsANativeControlMayReadLiveAsLongAsItsHostPanel) {
    auto lines = std::make_shared<std::string>("descriptor lines");
    std::weak_ptr<const void> watch = lines;
    // Moving the pointer in leaves the retained one as the only owner, so watch expires exactly
    // when the panel's texts are released. A copy kept here would hold the string alive and fail
    // the last check.
    HostControl::RetainUntilPanelDestroyed(panel->PanelId(), std::move(lines));
    panel->RequestRedraw();
    EXPECT_FALSE(watch.expired());
    panel->DestroyHostPanel();
    EXPECT_TRUE(watch.expired());
}

TEST_F(HostControlTest, StringListHoldsThirtyOneTexts) {
    HostTextControl text(parent.get(), "shown");
    // The text given to the constructor is not in the list. An empty list reports one line of
    // dashes, which does not count as a string and gives way to the first one added.
    EXPECT_EQ(text.Strings(), (std::vector<std::string>{"--------------------"}));
    EXPECT_EQ(text.AddString("first"), 0);
    EXPECT_EQ(text.Strings(), (std::vector<std::string>{"first"}));
    // Indices run from 0 to 30, so the thirty-first string is the last to fit. After it a text
    // returns -1, while a null returns the last index, 30, and leaves the count at 31.
    for (int32_t i = 1; i < HostStringControl::kMaxStrings; ++i) EXPECT_EQ(text.AddString("more"), i);
    EXPECT_EQ(text.AddString("one too many"), -1);
    EXPECT_EQ(text.AddString(nullptr), 30);
    EXPECT_EQ(text.StringCount(), 31);

    text.SetText("again");
    EXPECT_EQ(text.Strings(), (std::vector<std::string>{"again"}));
    text.ResetStrings();
    EXPECT_EQ(text.Strings(), (std::vector<std::string>{"--------------------"}));
    EXPECT_EQ(text.StringCount(), 0);
}

TEST_F(HostControlTest, NativeValuesPassThrough) {
    HostButtonControl button(parent.get(), "Value");
    button.SetIntValue(7);
    EXPECT_EQ(button.IntValue(), 7);
    button.SetFloatValue(2.5);
    EXPECT_EQ(button.FloatValue(), 2.5);
    button.SetTextValue("words");
    char buffer[4];
    button.GetTextValue(buffer, sizeof buffer);
    EXPECT_STREQ(buffer, "wor");
    button.SetHotRect(1, 2, 3, 4);
    EXPECT_GT(button.LabelWidth(), 0);
}

// 2 x 2 pixels, alpha first, rows from the top: a red, green / blue, white.
constexpr uint8_t kArgb[] = {
    255, 200, 0, 0, 255, 0, 200, 0,   //
    255, 0, 0, 200, 255, 255, 255, 255,
};

TEST_F(HostControlTest, ImageViewStoresItsPixelsBottomRowFirstAsRgba) {
    ImageView view(parent.get(), 2, 2, kArgb);
    // The lower row comes first, as OpenGL counts rows from the bottom, and alpha moves from first
    // to last: blue 255, 0, 0, 200 becomes 0, 0, 200, 255.
    EXPECT_EQ(view.Pixels(), (std::vector<uint8_t>{
                                 0, 0, 200, 255, 255, 255, 255, 255,  //
                                 200, 0, 0, 255, 0, 200, 0, 255,
                             }));
}

TEST_F(HostControlTest, ImageViewShowsTheImageUprightThroughOpenGL) {
    auto* view = new ImageView(parent.get(), 2, 2, kArgb);
    view->SetRect({0, 1, 0, 1});
    panel->RequestRedraw();
    EXPECT_EQ(Pixel(*panel, 10, 10), PackRgb(200, 0, 0));
    EXPECT_EQ(Pixel(*panel, 11, 10), PackRgb(0, 200, 0));
    EXPECT_EQ(Pixel(*panel, 10, 11), PackRgb(0, 0, 200));
    EXPECT_EQ(Pixel(*panel, 11, 11), PackRgb(255, 255, 255));
}

}  // namespace
