/*
 * Tests the host's native controls through the function tables a plug-in uses: controls are made
 * with addControl, then read, changed and drawn through their own get, set and draw functions. The
 * helpers wrap single tags, and AttachControl connects callbacks that write into a ControlLog.
 * That log holds what a control reported, while the fixture's own log holds what the panel's
 * callbacks saw, so comparing them shows who received an event. Expected sizes follow from a font
 * 6 pixels wide and 13 high plus fixed margins.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "PanelTestSupport.h"
#include "platform/NativeControl.h"
#include "platform/PanelInput.h"

namespace {

using Lines = std::vector<std::string>;

// The type tells get and set which field of the value is in use, so it is filled in even for a
// read.
NativeValue IntegerValue(int32_t number = 0) {
    NativeValue value{};
    value.type = NativeValueType::Integer;
    value.integer = number;
    return value;
}

int32_t GetInteger(NativeControl* control, ControlTag tag) {
    // An unlikely start value: a get that writes nothing returns -12345 and cannot be mistaken for
    // a real 0.
    NativeValue value = IntegerValue(-12345);
    control->functions->get(control, tag, &value);
    return value.integer;
}

void SetInteger(NativeControl* control, ControlTag tag, int32_t number) {
    NativeValue value = IntegerValue(number);
    control->functions->set(control, tag, &value);
}

PanelRect NativeRect(NativeControl* control) {
    return {GetInteger(control, ControlTag::X), GetInteger(control, ControlTag::Y),
            GetInteger(control, ControlTag::Width), GetInteger(control, ControlTag::Height)};
}

// The part of the control that draws and takes the mouse, in panel coordinates like NativeRect,
// not relative to the control.
PanelRect HotRect(NativeControl* control) {
    return {GetInteger(control, ControlTag::HotX), GetInteger(control, ControlTag::HotY),
            GetInteger(control, ControlTag::HotWidth), GetInteger(control, ControlTag::HotHeight)};
}

// The plug-in's side of a native control: its callbacks record into the log.
struct ControlLog {
    std::vector<std::string> lines;
};

int32_t OnControlDraw(NativeControl*, void* data, ControlDrawMode mode) {
    static_cast<ControlLog*>(data)->lines.push_back("draw " + std::to_string(static_cast<int>(mode)));
    return 1;
}

int32_t OnControlEvent(NativeControl*, void* data) {
    static_cast<ControlLog*>(data)->lines.push_back("event");
    return 1;
}

// User data goes in first, since both callbacks dereference it without a check. The control keeps
// the address of controlLog, so the log must live for as long as the control may be drawn or
// clicked.
void AttachControl(NativeControl* control, ControlLog& controlLog) {
    NativeValue value{};
    value.userData = &controlLog;
    control->functions->set(control, ControlTag::UserData, &value);
    value.drawCallback = OnControlDraw;
    control->functions->set(control, ControlTag::DrawCallback, &value);
    value.eventCallback = OnControlEvent;
    control->functions->set(control, ControlTag::EventCallback, &value);
}

class ControlTest : public PanelTest {
protected:
    // The descriptor gives no size, because a button takes its width from the label: "Go" is 2 * 6
    // = 12 wide, its hot area 12 + 16 = 28 and its rectangle 28 + 12 = 40.
    NativeControl* AddButton(NativePanel* panel, const char* label) {
        NativeControlDescriptor descriptor{ControlKind::Button, 0, 0, nullptr};
        return host->addControl(panel, kButtonControlType, &descriptor, label);
    }
    // Width and height are those of the hot area. The control's rectangle comes out larger, by 12
    // each way for a plain area and by 22 and 10 for an OpenGL one.
    NativeControl* AddArea(NativePanel* panel, const char* type, int32_t width, int32_t height) {
        NativeControlDescriptor descriptor{ControlKind::DrawingArea, width, height, nullptr};
        return host->addControl(panel, type, &descriptor, "");
    }
};

TEST_F(ControlTest, EachKindHasItsHotAreaInsideItsRectangle) {
    NativePanel* panel = OpenPanel(300, 200);
    const char* lines[] = {"one", "three", nullptr};
    // "three" is the widest line: 5 * 6 + 4 = 34 wide, and two lines are 2 * 13 + 4 = 30 high. The
    // margin of 6 on each side then makes the rectangle 46 by 42.
    NativeControlDescriptor text{ControlKind::TextLines, 0, 0, lines};
    struct Case {
        const char* what;
        NativeControl* control;
        PanelRect rect;
        PanelRect hot;
    } cases[] = {
        {"area", AddArea(panel, kAreaControlType, 1, 1), {0, 0, 13, 13}, {6, 6, 1, 1}},
        {"opengl", AddArea(panel, kOpenGLControlType, 64, 48), {0, 0, 86, 58}, {12, 5, 64, 48}},
        {"text", host->addControl(panel, kTextControlType, &text, ""), {0, 0, 46, 42}, {6, 6, 34, 30}},
        {"button", AddButton(panel, "Go"), {0, 0, 40, 33}, {6, 6, 28, 21}},
    };
    for (const Case& c : cases) {
        ASSERT_NE(c.control, nullptr) << c.what;
        EXPECT_EQ(NativeRect(c.control), c.rect) << c.what;
        EXPECT_EQ(HotRect(c.control), c.hot) << c.what;
        // The hot area follows the control when it moves and grows.
        SetInteger(c.control, ControlTag::X, 100);
        SetInteger(c.control, ControlTag::Y, 50);
        // Only the width grows, so the hot area must gain the same 10 in width and keep its
        // height.
        SetInteger(c.control, ControlTag::Width, c.rect.width + 10);
        EXPECT_EQ(HotRect(c.control), (PanelRect{c.hot.x + 100, c.hot.y + 50, c.hot.width + 10, c.hot.height}))
            << c.what;
    }
    // Still the 12 pixels of "Go", although the loop has widened the button: the label width is
    // not derived from the rectangle.
    EXPECT_EQ(GetInteger(cases[3].control, ControlTag::LabelWidth), 12);
}

TEST_F(ControlTest, HostRefusesWhatItCannotMake) {
    NativePanel* panel = OpenPanel(100, 100);
    NativeControlDescriptor wrongKind{ControlKind::Button, 0, 0, nullptr};
    // In order: a known type with the wrong kind, an unknown type, no descriptor and no type name.
    // Each gives null and no control.
    EXPECT_EQ(host->addControl(panel, kOpenGLControlType, &wrongKind, ""), nullptr);
    EXPECT_EQ(host->addControl(panel, "SliderControl", &wrongKind, ""), nullptr);
    EXPECT_EQ(host->addControl(panel, kButtonControlType, nullptr, ""), nullptr);
    EXPECT_EQ(host->addControl(panel, nullptr, &wrongKind, ""), nullptr);
}

TEST_F(ControlTest, HotEdgesMoveOrResizeTheHotArea) {
    NativePanel* panel = OpenPanel(100, 100);
    NativeControl* area = AddArea(panel, kAreaControlType, 20, 20);  // rect 0,0 32x32, hot 6,6 20x20
    // Setting a hot position moves the hot area without resizing it, and setting a hot size leaves
    // its position alone.
    SetInteger(area, ControlTag::HotX, 2);
    EXPECT_EQ(HotRect(area), (PanelRect{2, 6, 20, 20}));
    SetInteger(area, ControlTag::HotHeight, 10);
    EXPECT_EQ(HotRect(area), (PanelRect{2, 6, 20, 10}));
    // The earlier shift survives a move of the whole control: the hot area was at 2 with the
    // control at 0, so it lands at 12.
    SetInteger(area, ControlTag::X, 10);
    EXPECT_EQ(HotRect(area), (PanelRect{12, 6, 20, 10}));
    SetInteger(area, ControlTag::MouseX, 77);  // read only
    EXPECT_EQ(GetInteger(area, ControlTag::MouseX), 0);
}

TEST_F(ControlTest, ValuesKeepTheirTypeAndTextsAreCopied) {
    NativePanel* panel = OpenPanel(100, 100);
    NativeControl* button = AddButton(panel, "B");
    // The same tag is set as integer, float and text in turn. Each type has its own slot, so the 7
    // and the 2.5 can still be read after the text has been set.
    SetInteger(button, ControlTag::Value, 7);
    NativeValue number{};
    number.type = NativeValueType::Float;
    number.number = 2.5;
    button->functions->set(button, ControlTag::Value, &number);
    char source[] = "longer text";
    NativeValue text{};
    text.type = NativeValueType::Text;
    text.text = source;
    text.textSize = 6;  // a text set reads this many bytes at most
    button->functions->set(button, ControlTag::Value, &text);
    // Overwrites the source but spares its terminator. A host that had kept the pointer would now
    // return a row of x.
    std::memset(source, 'x', sizeof source - 1);
    EXPECT_EQ(GetInteger(button, ControlTag::Value), 7);
    NativeValue readNumber{};
    readNumber.type = NativeValueType::Float;
    button->functions->get(button, ControlTag::Value, &readNumber);
    EXPECT_EQ(readNumber.number, 2.5);
    // For a read, the size includes the terminator: 4 bytes hold "lon" and 1 byte holds just the
    // end of the string. The stored text is "longer", the 6 bytes that were set.
    struct Case {
        int32_t size;
        const char* expected;
    } cases[] = {{64, "longer"}, {4, "lon"}, {1, ""}};
    for (const Case& c : cases) {
        // The filler shows that even a size of 1 writes the terminator; otherwise "untouched"
        // would remain.
        char buffer[64] = "untouched";
        NativeValue read{};
        read.type = NativeValueType::Text;
        read.text = buffer;
        read.textSize = c.size;
        button->functions->get(button, ControlTag::Value, &read);
        EXPECT_STREQ(buffer, c.expected) << c.size;
    }
    // A geometry tag read as text gives the number.
    char digits[8] = {};
    NativeValue asText{};
    asText.type = NativeValueType::Text;
    asText.text = digits;
    asText.textSize = sizeof digits;
    button->functions->get(button, ControlTag::Width, &asText);
    // One character: 6 + 16 for the hot area, + 12 for the rectangle.
    EXPECT_STREQ(digits, "34");
}

// The host keeps its own copies: the plug-in's lines and label may be freed at once.
struct WrapCase {
    // Kept without the closing null, which the test adds to a copy.
    std::vector<const char*> lines;
    int32_t shownLines;
    // Counted over the lines after wrapping, not over the input.
    int32_t widestCharacters;
};

// A panel 100 wide leaves the text 100 - 12 - 4 = 84 pixels, 14 characters of 6: a longer
// line goes on in the next, broken at its last blank that fits, or inside a word too long
// for a line of its own. The control is made as wide and high as the wrapped lines.
TEST_F(ControlTest, TextControlWrapsLinesTooWideForThePanel) {
    NativePanel* panel = OpenPanel(100, 200, 0);
    // The first text is exactly 14 characters and stays whole. The second breaks into "one two
    // three" (13) and "four five". The alphabet splits inside the word into 14 and 12, and "x"
    // keeps a line of its own, which makes three.
    const WrapCase cases[] = {
        {{"fits in a line"}, 1, 14},
        {{"one two three four five"}, 2, 13},
        {{"abcdefghijklmnopqrstuvwxyz", "x"}, 3, 14},
    };
    for (const WrapCase& c : cases) {
        std::vector<const char*> lines = c.lines;
        lines.push_back(nullptr);
        NativeControlDescriptor descriptor{ControlKind::TextLines, 0, 0, lines.data()};
        NativeControl* text = host->addControl(panel, kTextControlType, &descriptor, "");
        ASSERT_NE(text, nullptr);
        const PanelRect hot = HotRect(text);
        // Three lines give 3 * 13 + 4 = 43. At 14 characters the width is 14 * 6 + 4 = 88, which
        // with the margins of 12 fills the panel's 100 exactly.
        EXPECT_EQ(hot.height, c.shownLines * 13 + 4) << c.lines.front();
        EXPECT_EQ(hot.width, c.widestCharacters * 6 + 4) << c.lines.front();
    }
}

TEST_F(ControlTest, TextControlShowsItsOwnCopyOfTheLines) {
    NativePanel* panel = OpenPanel(100, 60, 0);
    // Held on the heap so that the resets below really free the characters. The array slot is
    // changed as well, so neither the strings nor the array can still supply the text.
    auto first = std::make_unique<std::string>("Hi");
    const char* lines[] = {first->c_str(), nullptr};
    NativeControlDescriptor descriptor{ControlKind::TextLines, 0, 0, lines};
    auto label = std::make_unique<std::string>("label");
    NativeControl* text = host->addControl(panel, kTextControlType, &descriptor, label->c_str());
    first.reset();
    label.reset();
    lines[0] = "changed";
    text->functions->draw(text, ControlDrawMode::Normal);
    PanelImage withHi = panel->Pixels();
    EXPECT_EQ(GetInteger(text, ControlTag::LabelWidth), 30);
    // Drawing "Hi" by hand at the text's place gives the same pixels.
    host->draw(panel, PanelDrawMode::Full);
    // The erase must follow the full redraw, which would bring the control's text back. After it,
    // only the text drawn by hand can make the images equal. Its place, 8, 8, is the hot corner at
    // 6, 6 plus a 2 pixel inset.
    text->functions->draw(text, ControlDrawMode::Erase);
    draw->text(panel, "Hi", kPaletteText, 8, 8);
    EXPECT_EQ(std::vector<uint32_t>(withHi.Pixels().begin(), withHi.Pixels().end()),
              std::vector<uint32_t>(panel->Pixels().Pixels().begin(), panel->Pixels().Pixels().end()));
    char buffer[16] = {};
    NativeValue value{};
    value.type = NativeValueType::Text;
    value.text = buffer;
    value.textSize = sizeof buffer;
    text->functions->get(text, ControlTag::Value, &value);
    EXPECT_STREQ(buffer, "Hi");
}

TEST_F(ControlTest, DrawModesEraseGhostOrCallBackOnly) {
    NativePanel* panel = OpenPanel(100, 60, 0);
    NativeControl* button = AddButton(panel, "Go");  // rect 0,0 40x33, hot 6,6 28x21
    ControlLog controlLog;
    AttachControl(button, controlLog);
    // Red serves as a marker: a pixel that is still red afterwards was not touched by the draw.
    draw->rgbBox(panel, 255, 0, 0, 0, 0, 100, 60);
    button->functions->draw(button, ControlDrawMode::Normal);
    EXPECT_EQ(Pixel(panel, 6, 6), PaletteColour(kPaletteLightEdge));  // raised edge
    EXPECT_EQ(Pixel(panel, 2, 2), 0xFF0000u);                          // outside the hot area
    button->functions->draw(button, ControlDrawMode::Ghosted);
    // Painted over again to remove the ghosted button, so that the refresh starts from plain red.
    draw->rgbBox(panel, 255, 0, 0, 0, 0, 100, 60);
    button->functions->draw(button, ControlDrawMode::Refresh);
    EXPECT_EQ(Pixel(panel, 10, 10), 0xFF0000u);  // refresh draws nothing of the host's
    button->functions->draw(button, ControlDrawMode::Erase);
    EXPECT_EQ(Pixel(panel, 0, 0), kBackground);
    // The last pixel of the 40 by 33 rectangle. The erase covers all of it, not just the hot area,
    // and stops before 40, 33.
    EXPECT_EQ(Pixel(panel, 39, 32), kBackground);
    EXPECT_EQ(Pixel(panel, 40, 33), 0xFF0000u);
    // Of the four draws, only Normal and Refresh reach the plug-in's callback; Ghosted and Erase
    // do not.
    EXPECT_EQ(controlLog.lines, (Lines{"draw 1", "draw 3"}));
}

TEST_F(ControlTest, PanelRedrawShowsControlsAsTheyWereLastDrawn) {
    NativePanel* panel = OpenPanel(200, 60, 0);
    AddButton(panel, "A");  // drawn normally, at 0, 0
    NativeControl* ghosted = AddButton(panel, "B");
    NativeControl* erased = AddButton(panel, "C");
    // New buttons start at 0, 0 and these are 34 wide, so steps of 60 keep the three apart.
    SetInteger(ghosted, ControlTag::X, 60);
    SetInteger(erased, ControlTag::X, 120);
    ghosted->functions->draw(ghosted, ControlDrawMode::Ghosted);
    erased->functions->draw(erased, ControlDrawMode::Erase);
    // The redraw names no control mode, so each control has to remember the one it was last drawn
    // with.
    host->draw(panel, PanelDrawMode::Full);
    EXPECT_EQ(Pixel(panel, 6, 6), PaletteColour(kPaletteLightEdge));
    // Ghosted: the checkerboard of the face colour runs over the edge (even x + y).
    EXPECT_EQ(Pixel(panel, 66, 6), kBackground);
    // 67 + 6 is odd, so this pixel lies between the checkerboard's dots and keeps its edge colour,
    // while 66 + 6 is even and is covered.
    EXPECT_EQ(Pixel(panel, 67, 6), PaletteColour(kPaletteLightEdge));
    // The hot corner of the third button, which would show the light edge had the redraw revived
    // it.
    EXPECT_EQ(Pixel(panel, 126, 6), kBackground);
}

TEST_F(ControlTest, ButtonActsWhenReleasedOverIt) {
    NativePanel* panel = OpenPanel(100, 60);
    NativeControl* button = AddButton(panel, "Go");  // hot 6,6 28x21
    ControlLog controlLog;
    AttachControl(button, controlLog);
    // Lets the panel deal with its opening first; the log is then cleared so that it holds only
    // what the queued input causes.
    Handle(panel);
    log.lines.clear();
    struct Case {
        const char* what;
        PanelEvent release;
        bool acts;
    } cases[] = {{"inside", {PanelEventKind::Release, 20, 15, kMousePrimary}, true},
                 {"outside", {PanelEventKind::Release, 50, 50, kMousePrimary}, false}};
    for (const Case& c : cases) {
        controlLog.lines.clear();
        service->QueueInput({PanelEventKind::Press, 10, 10, kMousePrimary});
        // Both cases leave the button while it is held. The inside case still acts, so only the
        // place of the release decides.
        service->QueueInput({PanelEventKind::Move, 50, 50});
        service->QueueInput(c.release);
        Handle(panel);
        EXPECT_EQ(controlLog.lines, c.acts ? Lines{"event"} : Lines{}) << c.what;
    }
    // The panel's own mouse callbacks saw none of it; a ghosted button takes no press.
    EXPECT_TRUE(log.lines.empty());
    button->functions->draw(button, ControlDrawMode::Ghosted);
    controlLog.lines.clear();
    service->QueueInput({PanelEventKind::Press, 10, 10, kMousePrimary});
    service->QueueInput({PanelEventKind::Release, 10, 10, kMousePrimary});
    Handle(panel);
    EXPECT_TRUE(controlLog.lines.empty());
    // Press and release both fall through to the panel's callback, where an enabled button would
    // have kept them.
    EXPECT_EQ(log.lines, (Lines{"button 160 10,10", "button 32 10,10"}));
}

// The plug-in clears a control's callbacks and user data before it frees its wrapper; the
// control may still be drawn and clicked afterwards.
TEST_F(ControlTest, ClearedControlCallbacksAreSkipped) {
    NativePanel* panel = OpenPanel(100, 60);
    NativeControl* button = AddButton(panel, "Go");
    ControlLog controlLog;
    AttachControl(button, controlLog);
    // Zero-filled, so each set below hands over a null pointer.
    NativeValue cleared{};
    button->functions->set(button, ControlTag::DrawCallback, &cleared);
    button->functions->set(button, ControlTag::EventCallback, &cleared);
    // Cleared last, so no callback is still attached once its data is null.
    button->functions->set(button, ControlTag::UserData, &cleared);
    button->functions->draw(button, ControlDrawMode::Normal);
    service->QueueInput({PanelEventKind::Press, 10, 10, kMousePrimary});
    service->QueueInput({PanelEventKind::Release, 10, 10, kMousePrimary});
    Handle(panel);
    // Covers the second way to reach a control's drawing: through the panel instead of the
    // control's own draw.
    host->draw(panel, PanelDrawMode::Controls);
    EXPECT_TRUE(controlLog.lines.empty());
}

}  // namespace
