/*
 * Drives an edit widget with simulated mouse and key input on a panel and checks its text, cursor,
 * selection, scrolling, painted pixels and the messages its owner hears. Several tests begin with
 * Focus(), which leaves the whole text selected and the owner's record empty. The text, cursor and
 * selection are read straight after a key, while messages and painting are looked at only once the
 * posted messages are delivered or a redraw is forced. A second edit gives the focus somewhere to
 * go, so that leaving and coming back can be tested.
 */
#include "ui/TextEdit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "WidgetRecorder.h"

namespace {

// The panel font is 6 pixels a character. The edit is 100 x 20 at panel (10, 10); framed,
// its text box is local {2, 97, 1, 18}, a pixel clear of the frame on either side, and the
// cursor is kept between x = 12 and 87.
constexpr int32_t kCharWidth = 6;
constexpr int32_t kTextLeft = 2;
constexpr Rect kEditRect{10, 109, 10, 29};

struct KeyStroke {
    int32_t key;
    int32_t qualifiers = 0;
};

class TextEditTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        panel = OpenPanel(300, 100);
        edit = std::make_unique<TextEdit>(panel.get());
        edit->SetRect(kEditRect);
        edit->SetFocusable(true);
        edit->SetOwner(&owner);
        other = std::make_unique<TextEdit>(panel.get());
        other->SetRect({10, 109, 40, 59});
        other->SetFocusable(true);
    }
    void TearDown() override {
        // Both edits hold the panel's raw pointer from their construction, so they are destroyed
        // before it.
        other.reset();
        edit.reset();
        panel.reset();
        UiTest::TearDown();
    }

    // Focuses the edit with the text and forgets what that posted.
    void Focus(const char* text) {
        // The text has to be in place before the focus arrives, because gaining the focus selects
        // what is there: "hello" starts as selection 0 to 5 with the cursor at 0.
        edit->SetText(text);
        edit->SetFocus();
        Settle();
    }
    void Settle() {
        DispatchPostedMessages(PostedDelivery::All);
        // Cleared after the delivery, not before, or the messages still in the queue would count
        // towards the test.
        owner.heard.clear();
    }
    void Type(const std::vector<KeyStroke>& keys) {
        for (const KeyStroke& stroke : keys) Key(*panel, stroke.key, stroke.qualifiers);
    }
    void TypeText(const std::string& text) {
        for (char c : text) Key(*panel, c);
    }
    std::string Text() const { return edit->GetText().Text(); }
    // The panel x of the boundary before character `index` while nothing is scrolled.
    static int32_t BoundaryX(int32_t index) { return kEditRect.left + kTextLeft + index * kCharWidth; }
    // The edit's rows as '#' where a pixel has the palette colour.
    std::vector<std::string> Drawn(int32_t paletteCode) { return Mask(*panel, kEditRect, Shade(paletteCode)); }
    // Columns are local to the edit, since the rows are cut from the panel at kEditRect: column 0
    // is panel x 10.
    static int32_t CountIn(const std::vector<std::string>& rows, int32_t column) {
        int32_t count = 0;
        for (const std::string& row : rows) count += row[static_cast<size_t>(column)] == '#';
        return count;
    }

    // Declared ahead of the edits, so it outlives the edit that keeps a pointer to it.
    WidgetRecorder owner{nullptr, {}};
    std::unique_ptr<Panel> panel;
    std::unique_ptr<TextEdit> edit;
    std::unique_ptr<TextEdit> other;
};

TEST_F(TextEditTest, TypingPostsOneEditPerKeyAndOneChangeAtTheRepaintThatFollows) {
    Focus("");
    TypeText("ab");
    DispatchPostedMessages(PostedDelivery::All);
    // The two edit messages come one per key, but both keys share the single change message.
    EXPECT_EQ(owner.Codes(), (std::vector<MessageId>{MsgTextEdited, MsgTextEdited, MsgTextChanged}));
    EXPECT_EQ(Text(), "ab");
    EXPECT_EQ(edit->Cursor(), 2);

    // The text in its colour and the cursor after it, a line the height of the text box.
    const std::vector<std::string> cursor = Drawn(Palette::ReadOnlyText);
    // Two characters of 6 pixels put the cursor at column 2 + 12 = 14. It is one column wide, and
    // its 18 pixels fill rows 1 to 18.
    const int32_t cursorColumn = kTextLeft + 2 * kCharWidth;
    EXPECT_EQ(CountIn(cursor, cursorColumn), 18);
    EXPECT_EQ(CountIn(cursor, cursorColumn + 1), 0);
    const std::vector<std::string> text = Drawn(Palette::EditText);
    int32_t inked = 0;
    for (int32_t column = kTextLeft; column < cursorColumn; ++column) inked += CountIn(text, column);
    EXPECT_GT(inked, 0);
    EXPECT_EQ(Pixel(*panel, kEditRect.left + 50, kEditRect.top + 10), Shade(Palette::EditFace));
}

TEST_F(TextEditTest, FocusSelectsAllSoTheFirstClickOnlyArmsAndTheSecondPlacesTheCursor) {
    edit->SetText("hello");
    Settle();
    // This press gives the edit its focus, so it leaves everything selected instead of placing the
    // cursor at boundary 2.
    Press(*panel, BoundaryX(2), 20);
    Release(*panel, BoundaryX(2), 20);
    DispatchPostedMessages(PostedDelivery::All);
    ASSERT_TRUE(edit->HasFocus());
    EXPECT_EQ(edit->SelectionStart(), 0);
    EXPECT_EQ(edit->SelectionEnd(), 5);
    // Two pixels past boundary 4 is inside the fifth character, the last one selected; the same
    // step past boundary 5 is already outside the selection.
    EXPECT_EQ(Pixel(*panel, BoundaryX(4) + 2, 12), Shade(Palette::Selection)) << "the selection is shown";
    EXPECT_EQ(Pixel(*panel, BoundaryX(5) + 2, 12), Shade(Palette::EditFace));

    // Boundary 2 is at panel x 24 and boundary 3 at 30, so the press at 26 is 2 pixels from the
    // one and 4 from the other.
    Press(*panel, BoundaryX(2) + 2, 20);  // nearer to boundary 2 than to 3
    Release(*panel, BoundaryX(2) + 2, 20);
    DispatchPostedMessages(PostedDelivery::All);
    EXPECT_EQ(edit->Cursor(), 2);
    EXPECT_EQ(edit->SelectionStart(), edit->SelectionEnd());
    EXPECT_EQ(Pixel(*panel, BoundaryX(4) + 2, 12), Shade(Palette::EditFace));

    static_assert(kCharWidth % 2 == 0);
    // Panel x 33 is 3 pixels from both boundary 3 (30) and boundary 4 (36); the tie goes to the
    // lower one.
    Press(*panel, BoundaryX(3) + kCharWidth / 2, 20);  // exactly halfway: the boundary before
    Release(*panel, BoundaryX(3) + kCharWidth / 2, 20);
    DispatchPostedMessages(PostedDelivery::All);
    EXPECT_EQ(edit->Cursor(), 3);
}

TEST_F(TextEditTest, DraggingSelectsFromWhereThePressWasUntilTheRelease) {
    Focus("hello world");
    Press(*panel, BoundaryX(1), 20);  // arms
    Release(*panel, BoundaryX(1), 20);
    Press(*panel, BoundaryX(7), 20);
    // The press at 7 stays as the fixed end while the cursor follows the mouse to 3, so a drag to
    // the left still reports its start below its end.
    Move(*panel, BoundaryX(3) + 1, 25);
    EXPECT_EQ(edit->SelectionStart(), 3);
    EXPECT_EQ(edit->SelectionEnd(), 7);
    Release(*panel, BoundaryX(3), 25);
    // Without a button held this move must not stretch the selection to 9, and the mouse capture
    // has to be given up by now.
    Move(*panel, BoundaryX(9), 25);
    EXPECT_EQ(edit->Cursor(), 3);
    EXPECT_EQ(edit->SelectionEnd(), 7) << "the release ends the selecting";
    EXPECT_EQ(Control::CaptureOwner(), nullptr);
}

struct KeyCase {
    const char* name;
    std::vector<KeyStroke> keys;  // after a focus that selected all of "hello", cursor 0
    const char* text;
    int32_t cursor;
    int32_t selectionStart;
    int32_t selectionEnd;
};

TEST_F(TextEditTest, KeysEditMoveAndSelect) {
    constexpr int32_t kShift = kQualifierShift;
    constexpr int32_t kCtrl = kQualifierControl;
    // A plain arrow first drops the selection and moves from the cursor at 0, not from the
    // selection's end: right, right, backspace goes 0, 1, 2 and removes the "e", giving "hllo"
    // with the cursor at 1. In the Ctrl+Z case the text runs "a", "ab", "a", "ac" and then returns
    // to "hello" in one step, while the cursor stays at 2, where the "c" had left it.
    const KeyCase cases[] = {
        {"a character replaces the selection", {{'x'}}, "x", 1, 1, 1},
        {"backspace at the start changes nothing", {{kKeyLeft}, {8}}, "hello", 0, 0, 0},
        {"backspace deletes before the cursor", {{kKeyRight}, {kKeyRight}, {8}}, "hllo", 1, 1, 1},
        {"backspace deletes the selection", {{8}}, "", 0, 0, 0},
        {"delete at the end changes nothing", {{kKeyRight, kCtrl}, {kKeyDelete}}, "hello", 5, 5, 5},
        {"delete takes the character at the cursor", {{kKeyRight, kCtrl}, {kKeyLeft}, {kKeyDelete}}, "hell", 4, 4, 4},
        {"shift+right grows and shift+left shrinks",
         {{kKeyLeft}, {kKeyRight, kShift}, {kKeyRight, kShift}, {kKeyRight, kShift}, {kKeyLeft, kShift}},
         "hello", 2, 0, 2},
        {"shift+right then shift+left selects nothing", {{kKeyLeft}, {kKeyRight, kShift}, {kKeyLeft, kShift}},
         "hello", 0, 0, 0},
        {"shift+left then shift+right selects nothing",
         {{kKeyRight, kCtrl}, {kKeyLeft, kShift}, {kKeyRight, kShift}}, "hello", 5, 5, 5},
        {"shift+left grows leftwards from the end",
         {{kKeyRight, kCtrl}, {kKeyLeft, kShift}, {kKeyLeft, kShift}, {8}}, "hel", 3, 3, 3},
        {"typing over a shift selection", {{kKeyLeft}, {kKeyRight, kShift}, {'J'}}, "Jello", 1, 1, 1},
        {"ctrl+z goes back to the text of the focus",
         {{'a'}, {'b'}, {8}, {kKeyRight, kCtrl}, {'c'}, {'z', kCtrl}}, "hello", 2, 2, 2},
        {"other control and alt characters are not taken", {{'x', kCtrl}, {'a', kQualifierAlt}}, "hello", 0, 0, 5},
        {"arrows stop at the ends", {{kKeyLeft}, {kKeyLeft}, {kKeyRight, kCtrl}, {kKeyRight}}, "hello", 5, 5, 5},
        {"ctrl+left goes to the start", {{kKeyRight, kCtrl}, {kKeyLeft, kCtrl}}, "hello", 0, 0, 0},
        {"the last printable character is typed", {{kKeyRight, kCtrl}, {'~'}}, "hello~", 6, 6, 6},
    };
    for (const KeyCase& c : cases) {
        Focus("hello");
        Type(c.keys);
        EXPECT_EQ(Text(), c.text) << c.name;
        EXPECT_EQ(edit->Cursor(), c.cursor) << c.name;
        EXPECT_EQ(edit->SelectionStart(), c.selectionStart) << c.name;
        EXPECT_EQ(edit->SelectionEnd(), c.selectionEnd) << c.name;
        // Moving the focus away makes the next Focus() a real gain of focus, which selects all
        // again and sets the text that Ctrl+Z returns to.
        other->SetFocus();
        Settle();
    }
}

TEST_F(TextEditTest, BackspaceAtTheStartAndKeysThatAreNotTakenPostNoEdit) {
    Focus("hello");
    // The left arrow drops the selection first; otherwise the backspace would delete all of
    // "hello" and post an edit.
    Type({{kKeyLeft}, {8}, {'a', kQualifierAlt}});
    DispatchPostedMessages(PostedDelivery::All);
    EXPECT_TRUE(owner.Codes().empty());
}

TEST_F(TextEditTest, ReadOnlyTextIgnoresEditsButTheCursorStillMoves) {
    edit->SetReadOnly(true);
    Focus("hello");
    // Only the two right arrows take effect, which is why the cursor ends at 2.
    Type({{'x'}, {8}, {kKeyRight}, {kKeyDelete}, {'z', kQualifierControl}, {kKeyRight}});
    DispatchPostedMessages(PostedDelivery::All);
    EXPECT_EQ(Text(), "hello");
    EXPECT_EQ(edit->Cursor(), 2);
    EXPECT_TRUE(owner.Codes().empty());
    const std::vector<std::string> text = Drawn(Palette::ReadOnlyText);
    int32_t inked = 0;
    // The cursor line at column 14 is painted in this same colour, so the count stops at column 12
    // to take in nothing but text.
    for (int32_t column = 1; column < 1 + 2 * kCharWidth; ++column) inked += CountIn(text, column);
    EXPECT_GT(inked, 10) << "the text itself, left of the cursor, in the read-only colour";
}

TEST_F(TextEditTest, EnterTellsTheOwnerAndMovesTheFocusOn) {
    Focus("hello");
    Key(*panel, kKeyEnter);
    DispatchPostedMessages(PostedDelivery::All);
    EXPECT_TRUE(other->HasFocus());
    const std::vector<MessageId> codes = owner.Codes();
    ASSERT_FALSE(codes.empty());
    // Only the first message is fixed; what the move of the focus adds after it is left open.
    EXPECT_EQ(codes.front(), MsgTextEnter);
}

// The ink's bounding box inside the frame: a pixel clear of the left line, and as far from
// the top line as from the bottom one (a pixel either way for the odd row).
TEST_F(TextEditTest, FramedTextKeepsClearOfTheFrameAndSitsMidway) {
    // A capital and a letter with a descender make the ink span nearly the full height of the
    // font.
    edit->SetText("Hg");
    edit->Invalidate();
    edit->RedrawNow();
    const std::vector<std::string> text = Drawn(Palette::EditText);
    // The starting values lie outside the ink's range, so the first inked row replaces them, and
    // bottom stays at -1 if nothing was drawn.
    int32_t left = 100, top = 20, bottom = -1;
    for (int32_t y = 0; y < 20; ++y) {
        const size_t first = text[static_cast<size_t>(y)].find('#');
        if (first == std::string::npos) continue;
        left = std::min(left, static_cast<int32_t>(first));
        top = std::min(top, y);
        bottom = y;
    }
    ASSERT_GE(bottom, 0) << "the text is drawn";
    EXPECT_GE(left, 2) << "column 0 is the frame";
    // The frame takes rows 0 and 19, leaving 1 to 18 for the text: ink from row 4 to row 15 would
    // leave 3 rows on either side.
    const int32_t above = top - 1, below = 18 - bottom;
    EXPECT_LE(std::abs(above - below), 1) << above << " rows above the ink, " << below << " below";
}

TEST_F(TextEditTest, TypingAtTheEndScrollsSoThatTheCursorStaysInsideTheRightMargin) {
    Focus("");
    TypeText(std::string(30, 'a'));
    // The cursor is at most 85 pixels from the first visible character: 14 characters.
    EXPECT_EQ(edit->FirstVisible(), 16);
    DispatchPostedMessages(PostedDelivery::All);
    const std::vector<std::string> cursor = Drawn(Palette::ReadOnlyText);
    EXPECT_EQ(CountIn(cursor, kTextLeft + 14 * kCharWidth), 18);

    // Going back, the text scrolls only as far as keeps the cursor 10 pixels inside the left
    // edge, not back to the start.
    for (int32_t i = 0; i < 20; ++i) Key(*panel, kKeyLeft);
    EXPECT_EQ(edit->Cursor(), 10);
    EXPECT_EQ(edit->FirstVisible(), 8);
}

TEST_F(TextEditTest, ShowingTheEndScrollsToTheEndWhileNotEditing) {
    edit->SetShowEnd(true);
    edit->SetText(std::string(30, 'b').c_str());
    EXPECT_EQ(edit->FirstVisible(), 14) << "the last 16 characters fill the 96 pixels of the box";
    edit->SetFocus();
    // While editing, the view may scroll further to keep the cursor inside its margin. Losing the
    // focus must bring it back to 14, and the cursor with it.
    Key(*panel, kKeyRight, kQualifierControl);
    other->SetFocus();
    EXPECT_EQ(edit->FirstVisible(), 14);
    EXPECT_EQ(edit->Cursor(), 14);

    edit->SetShowEnd(false);
    // A round of gaining and losing the focus applies the changed setting: view and cursor both
    // return to the start.
    edit->SetFocus();
    other->SetFocus();
    EXPECT_EQ(edit->FirstVisible(), 0);
    EXPECT_EQ(edit->Cursor(), 0);

    edit->SetRect({10, 109, 10, 29});  // 96 pixels of text inside the 1-pixel margins: 16 characters fill it exactly
    edit->SetShowEnd(true);
    edit->SetText(std::string(16, 'c').c_str());
    EXPECT_EQ(edit->FirstVisible(), 0);
}

TEST_F(TextEditTest, ANewTextKeepsTheCursorAndTheSelectionWithinIt) {
    Focus("hello");
    edit->SetText("hi");
    // The old selection 0 to 5 reaches past the new text, so both ends land on its end, 2, and
    // nothing is selected. The cursor was at 0, which is still valid, so the backspace below finds
    // nothing to delete.
    EXPECT_EQ(edit->SelectionStart(), 2);
    EXPECT_EQ(edit->SelectionEnd(), 2);
    EXPECT_EQ(edit->Cursor(), 0);
    Key(*panel, 8);
    EXPECT_EQ(Text(), "hi");

    edit->SetText("hello");
    edit->SetSelection(0, 5, SelectionScroll::ToCursor);
    // Being one too long is enough to empty the selection at 4; it is not trimmed to 0 to 4.
    edit->SetText("hell");  // one character shorter than the selection's end
    EXPECT_EQ(edit->SelectionStart(), 4);
    EXPECT_EQ(edit->SelectionEnd(), 4);
}

struct SelectionCase {
    int32_t start;
    int32_t end;
    int32_t expectedStart;
    int32_t expectedEnd;
};

TEST_F(TextEditTest, SetSelectionLimitsBothEndsToTheText) {
    // An end of -1 stands for the end of the text, other values are limited to 0 to 5, and ends in
    // the wrong order are swapped: (10, 2) becomes (5, 2) and then 2 to 5.
    const SelectionCase cases[] = {
        {1, 3, 1, 3}, {0, -1, 0, 5}, {3, 1, 1, 3}, {2, 40, 2, 5}, {10, 2, 2, 5}, {-3, 2, 0, 2}, {7, 9, 5, 5},
    };
    edit->SetText("hello");
    for (const SelectionCase& c : cases) {
        edit->SetSelection(c.start, c.end, SelectionScroll::ToCursor);
        EXPECT_EQ(edit->SelectionStart(), c.expectedStart) << c.start << ", " << c.end;
        EXPECT_EQ(edit->SelectionEnd(), c.expectedEnd) << c.start << ", " << c.end;
    }
    edit->SetFocus();
    edit->SetSelection(10, 2, SelectionScroll::ToCursor);
    // The delete takes the selected "llo", which shows that the limited and swapped range is the
    // one the edit works with.
    Key(*panel, kKeyDelete);
    EXPECT_EQ(Text(), "he");
}

// Positions past 32767 characters: the cursor and the selection count the whole text.
TEST_F(TextEditTest, TextsLongerThanSixteenBitIndicesEditAtTheirEnd) {
    const std::string longText(40000, 'x');
    Focus(longText.c_str());
    EXPECT_EQ(edit->SelectionEnd(), 40000);
    // Drops the selection, so the "y" is appended instead of replacing all 40000 characters.
    Key(*panel, kKeyRight, kQualifierControl);
    Key(*panel, 'y');
    EXPECT_EQ(edit->Cursor(), 40001);
    const std::string text = Text();
    ASSERT_EQ(text.size(), 40001u);
    EXPECT_EQ(text.back(), 'y');
    // Selects the last 11 characters, 39990 to 40001, and the backspace removes them as one block.
    edit->SetSelection(39990, -1, SelectionScroll::ToCursor);
    EXPECT_EQ(edit->SelectionEnd(), 40001);
    Key(*panel, 8);
    EXPECT_EQ(Text().size(), 39990u);
}

// A control key the edit has no use for climbs to its parent, which may want it (only Ctrl+Z
// is the edit's own); the text stays as it was.
TEST_F(TextEditTest, ControlKeysOtherThanUndoGoOnToTheParent) {
    struct KeyParent : Control {
        using Control::Control;
        // Keeps the key of each key-down that reaches it and reports it as handled; other messages
        // take the base class's normal path.
        int32_t Handle(const Message& message) override {
            if (message.id != MsgKeyDown) return Control::Handle(message);
            keys.push_back(static_cast<int32_t>(message.param));
            return 1;
        }
        std::vector<int32_t> keys;
    };
    KeyParent parent(panel.get());
    parent.SetRect({0, 299, 60, 99});
    TextEdit inner(&parent);
    inner.SetRect({10, 109, 5, 24});
    inner.SetFocusable(true);
    inner.SetText("abc");
    inner.SetFocus();
    Key(*panel, 'q', kQualifierControl);
    // There is nothing to undo yet, but the edit still takes the key, so the parent hears only the
    // "q".
    Key(*panel, 'z', kQualifierControl);
    EXPECT_EQ(parent.keys, (std::vector<int32_t>{'q'}));
    EXPECT_EQ(std::string(inner.GetText().Text()), "abc");
}

}  // namespace
