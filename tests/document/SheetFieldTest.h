#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "UiTestSupport.h"
#include "engine/LayoutItemRegistry.h"
#include "ui/TreeGrid.h"

class ChoiceButton;
class Field;

// What reached a stand-in sheet from its editors.
struct SheetHeard {
    MessageId id = 0;
    MessageArg param = 0;
    MessageArg data = 0;
};

// A two-column tree grid that records the messages its editors send it: value changes,
// editor-page requests and focus moves.
class RecordingSheet : public TreeGrid {
public:
    explicit RecordingSheet(Control* parent);

    int32_t Dispatch(const Message& message) override;

    // The addresses that MsgValueChanged carried, in order.
    std::vector<const void*> Changed() const;
    std::vector<SheetHeard> heard;
};

// The toolkit on the stand-in's headless panels with a scene of three null objects
// "Alpha", "Beta" and "Gamma" (listed in LayoutItemNames) whose items the test's registry
// resolves; a recording sheet 400 x 300 in a panel of that size, the current registry set
// to the test's.
class SheetFieldTest : public UiTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Places the field in the value column of a new row and lays the sheet out.
    template <class F>
    F* Place(F* field) {
        sheet->SetCellAt(-1, 1, field);
        Paint();
        return field;
    }
    void Paint();
    // Delivers the posted messages.
    void Settle() { DispatchPostedMessages(PostedDelivery::All); }
    // A press and release at the centre of the control, then what they posted.
    void Click(Control& control);
    // The user chooses the entry from the button's menu.
    void Choose(ChoiceButton& button, int32_t index);
    // Types the text into the focused control.
    void Type(const char* text);
    uint32_t At(int32_t x, int32_t y) { return Pixel(*panel, x, y); }

    std::unique_ptr<Panel> panel;
    RecordingSheet* sheet = nullptr;  // a child of the panel
    LayoutItemRegistry registry;
};
