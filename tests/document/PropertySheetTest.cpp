/*
 * Drives a property sheet through its controls and checks both directions of its link to the
 * document. Selecting an item makes the pane pick a sheet by the item's type and bind the rows to
 * that item's own values; an edit in a row changes the value in place and reaches the item as an
 * update with a time and a row id. Other cases cover refreshes, focus, parameter kinds, links to
 * layout items with their reference counts, clearing and column widths. The last test runs a pane
 * without a document and binds and shows the sheet by hand.
 */
#include "document/PropertySheet.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "SheetFieldTest.h"
#include "SheetTestItem.h"
#include "document/ChangeFlags.h"
#include "document/ColorField.h"
#include "document/LabelField.h"
#include "document/LayoutItemLinkField.h"
#include "document/NumberField.h"
#include "document/SheetPane.h"
#include "document/TreeDocument.h"
#include "engine/Envelope.h"
#include "engine/LayoutItemChannelSource.h"
#include "host/panels/PanelPng.h"
#include "ui/ChoiceButton.h"
#include "ui/LabelButton.h"
#include "ui/SheetBook.h"
#include "ui/TextEdit.h"
#include "ui/UnitDragField.h"
#include "ui/UnitField.h"

namespace {

// An item of a type that has no sheet.
class UnsheetedItem : public SheetTestItem {
public:
    // The pane matches sheets to items by this name, and no sheet added here answers to it.
    const char* TypeName() const override { return "Unsheeted"; }
};

// A sheet pane 400 x 300 over a tree document whose root holds two test items and an item
// of a type without a sheet; the first item is selected.
class SheetPaneTest : public SheetFieldTest {
protected:
    void SetUp() override {
        SheetFieldTest::SetUp();
        sheet->SetHidden(true);
        pane = new SheetPane(panel.get());
        pane->Build();
        pane->SetRect({0, 399, 0, 299});
        itemSheet = new SheetTestSheet(pane->Book());
        pane->AddSheet(itemSheet);
        auto root = std::make_unique<PropertyGroup>();
        first = new SheetTestItem;
        second = new SheetTestItem;
        second->speed.value = 9.0;
        other = new UnsheetedItem;
        for (SheetTestItem* item : {first, second, static_cast<SheetTestItem*>(other)})
            root->AppendChild(item);
        document = std::make_unique<TreeDocument>();
        // The document takes over the tree here; first, second and other stay valid only as long
        // as it keeps them.
        document->SetRoot(std::move(root));
        // Attached before the selection is made, so that the pane hears of it and binds the sheet.
        document->AttachView(pane);
        document->Select(first);
        Paint();
    }
    void TearDown() override {
        // Goes first because the pane is still attached to it as a view, and the pane's panel
        // belongs to the base fixture.
        document.reset();
        SheetFieldTest::TearDown();
    }
    std::string SpeedText() { return itemSheet->speed->ParameterEditor()->Units()->GetText().Text(); }
    // Each update is a pair of time and row id; -1 means that none has arrived yet.
    int32_t LastUpdatedRow(const SheetTestItem& item) { return item.updates.empty() ? -1 : item.updates.back().second; }
    // Returns void because ASSERT_TRUE needs that. A failed assertion leaves only this helper, and
    // the calling test goes on.
    void Commit(UnitField& units, const char* text) {
        ASSERT_TRUE(units.Commit(text));
        Settle();
    }

    SheetPane* pane = nullptr;  // a child of the panel
    SheetTestSheet* itemSheet = nullptr;
    std::unique_ptr<TreeDocument> document;
    SheetTestItem* first = nullptr;  // the document's
    SheetTestItem* second = nullptr;
    UnsheetedItem* other = nullptr;
};

TEST_F(SheetPaneTest, TheSelectionsTypeChoosesTheSheetAndItsRowsShowTheItem) {
    EXPECT_EQ(pane->CurrentSheet(), itemSheet);
    EXPECT_EQ(pane->Book()->CurrentSheet(), itemSheet);
    EXPECT_EQ(itemSheet->EditedItem(), first);
    EXPECT_EQ(SpeedText(), "2.5");
    EXPECT_EQ(itemSheet->position->Summary()->Label(), "(1 m:2 m:3 m)");
    EXPECT_EQ(itemSheet->enabled->Toggle()->Button().Label(), "On");
    EXPECT_EQ(itemSheet->mode->Choice()->Button().Label(), "Fast");
    EXPECT_EQ(itemSheet->title->Text()->Edit().GetText().Text(), std::string("first"));
    // Compares addresses: the colour editor works on the item's own field, not on a copy.
    EXPECT_EQ(itemSheet->colour->Colour()->BoundColour(), &first->colour);
    std::vector<int32_t> ids;
    for (const PropertyRow* row : itemSheet->AllRows()) ids.push_back(row->RowId());
    EXPECT_EQ(ids, (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7, 8, 9})) << "build order";

    document->Select(second);
    EXPECT_EQ(SpeedText(), "9");
    document->Select(other);
    EXPECT_EQ(pane->CurrentSheet(), pane->BlankSheet()) << "a type without a sheet";
    EXPECT_EQ(pane->BlankSheet()->CellAt(0, 0)->Label(), "Property");
    EXPECT_EQ(pane->BlankSheet()->CellAt(0, 1)->Label(), "Value");
    document->Deselect(other);
    EXPECT_EQ(pane->CurrentSheet(), pane->BlankSheet()) << "deselecting leaves the last sheet";

    // Bound to each item of a selection in turn, as the pane binds one of several, the sheet
    // edits the first.
    itemSheet->BindItem(nullptr);
    itemSheet->BindItem(first);
    itemSheet->BindItem(second);
    EXPECT_EQ(itemSheet->EditedItem(), first);
}

TEST_F(SheetPaneTest, EveryEditorWritesItsValueAndTheItemHearsTheRow) {
    // edit works the control, written looks at the item's own memory, and row is the id that must
    // be reported. For a vector component that is the component's row, Y, not the row of the whole
    // position.
    struct Case {
        const char* what;
        std::function<void()> edit;
        std::function<bool()> written;
        int32_t row;
    };
    const std::vector<Case> cases = {
        {"speed", [&] { Commit(*itemSheet->speed->ParameterEditor()->Units(), "4"); },
         [&] { return first->speed.value == 4.0; }, SheetTestRow::Speed},
        {"position y", [&] { Commit(*itemSheet->position->Component(1).ParameterEditor()->Units(), "7"); },
         [&] { return first->position.Y.value == 7.0; }, SheetTestRow::Y},
        {"enabled", [&] { Click(itemSheet->enabled->Toggle()->Button()); }, [&] { return first->enabled == 0; },
         SheetTestRow::Enabled},
        {"mode", [&] { Choose(itemSheet->mode->Choice()->Button(), 1); }, [&] { return first->mode == 1; },
         SheetTestRow::Mode},
        {"title",
         [&] {
             // The key message goes straight to the edit control, and the focus is taken away
             // again before the title is checked.
             itemSheet->title->Text()->Edit().SetFocus();
             MessageNode::Send(&itemSheet->title->Text()->Edit(), {MsgKeyDown, 'x'});
             Settle();
             Control::KillFocus();
             Settle();
         },
         [&] { return std::string(first->title.Text()).find('x') != std::string::npos; }, SheetTestRow::Title},
    };
    for (const Case& c : cases) {
        c.edit();
        EXPECT_TRUE(c.written()) << c.what;
        EXPECT_EQ(LastUpdatedRow(*first), c.row) << c.what;
    }
    EXPECT_EQ(first->updates.front().first, document->CurrentTime());
    EXPECT_TRUE(second->updates.empty()) << "only the selected item";
}

TEST_F(SheetPaneTest, ATimeChangeRefreshesChangingRowsButNotTheOneBeingTyped) {
    // Written straight into the item, with no message sent, so the rows show old values until the
    // views are notified.
    first->speed.value = 7.0;
    first->position.X.value = 5.0;
    UnitField& speed = *itemSheet->speed->ParameterEditor()->Units();
    speed.SetFocus();
    document->NotifyViews(nullptr, ChangeFlag::Time);
    EXPECT_EQ(SpeedText(), "2.5") << "the focused editor keeps what is typed";
    EXPECT_EQ(itemSheet->position->Summary()->Label(), "(5 m:2 m:3 m)");
    Control::KillFocus();
    Settle();
    document->NotifyViews(nullptr, ChangeFlag::Values);
    EXPECT_EQ(SpeedText(), "7");
}

TEST_F(SheetPaneTest, OpenRowsFollowTheRowSelection) {
    const Rect speedRect = itemSheet->speed->LocalToPanel(itemSheet->speed->LocalBounds());
    Press(*panel, speedRect.left + 40, (speedRect.top + speedRect.bottom) / 2);
    Release(*panel, speedRect.left + 40, (speedRect.top + speedRect.bottom) / 2);
    Settle();
    EXPECT_EQ(first->OpenRows(), (std::vector<int32_t>{SheetTestRow::Speed}));
    itemSheet->SelectRow(itemSheet->position, true);
    EXPECT_EQ(first->OpenRows(), (std::vector<int32_t>{SheetTestRow::Speed, SheetTestRow::Position}));
    itemSheet->SelectRow(itemSheet->speed, false);
    EXPECT_EQ(first->OpenRows(), (std::vector<int32_t>{SheetTestRow::Position}));

    // This stored list does not survive: the row selection stays with the sheet across items, so
    // position, still selected, replaces Title.
    second->OpenRows() = {SheetTestRow::Title};
    document->Select(second);
    EXPECT_EQ(second->OpenRows(), (std::vector<int32_t>{SheetTestRow::Position})) << "rebuilt from the rows selected";
}

TEST_F(SheetPaneTest, EnterMovesTheFocusDownTheRowsAndWraps) {
    // Only an expanded row puts X, Y and Z into the walk. After Z the remaining rows offer nothing
    // that takes the focus, so it comes round to speed.
    itemSheet->Expand(itemSheet->position);
    Paint();
    UnitField* speed = itemSheet->speed->ParameterEditor()->Units();
    UnitField* z = itemSheet->position->Component(2).ParameterEditor()->Units();
    const std::vector<UnitField*> order = {itemSheet->position->Component(0).ParameterEditor()->Units(),
                                           itemSheet->position->Component(1).ParameterEditor()->Units(), z, speed};
    speed->SetFocus();
    for (UnitField* next : order) {
        Key(*panel, kKeyEnter);
        Settle();
        EXPECT_EQ(Control::FocusControl(), next);
    }
    itemSheet->Collapse(itemSheet->position);
    speed->SetFocus();
    itemSheet->FocusNextRow(itemSheet->speed->ParameterEditor());
    EXPECT_EQ(Control::FocusControl(), speed) << "the only editor that takes the focus";
}

TEST_F(SheetPaneTest, TheFocusWalkIsBoundedWhereNoEditorTakesTheFocus) {
    PropertySheet lone(panel.get());
    lone.AddTitledColumn("Property");
    lone.AddTitledColumn("Value");
    auto* label = new LabelField(&lone);
    lone.SetCellAt(-1, 1, label);
    lone.FocusNextRow(label);  // no editor anywhere takes the focus
    lone.FocusNextRow(nullptr);
    lone.ShowProgress("Loading", 1, 0, 2);  // no pane: nothing to report to
    // The sheet has no pane and so no selection to pass the change to; first, which owns the
    // parameter, hears nothing.
    MessageNode::Send(&lone, {MsgValueChanged, PointerArg(&first->speed)});
    EXPECT_TRUE(first->updates.empty());

    // From an editor without a focus control the walk starts at the first data row, and
    // coming back to it changes nothing: the number field there keeps no focus.
    auto* number = new NumberField(&lone);
    lone.InsertRow(lone.FirstDataRow());
    lone.SetCellAt(lone.FirstDataRow(), 1, number);
    Control* focused = Control::FocusControl();
    lone.FocusNextRow(label);
    EXPECT_EQ(Control::FocusControl(), focused);
}

TEST_F(SheetPaneTest, AnEditWithoutAnEditedItemStillUpdatesTheSelection) {
    document->Select(other);
    // The message names a parameter of first, yet the update goes to other: the selection decides
    // who is told, not the owner of the value.
    MessageNode::Send(pane->BlankSheet(), {MsgValueChanged, PointerArg(&first->speed)});
    EXPECT_EQ(pane->BlankSheet()->EditedItem(), nullptr);
    EXPECT_EQ(other->updates, (std::vector<std::pair<double, int32_t>>{{0.0, 0}})) << "row 0: a general update";
    // Sent through itemSheet although the blank sheet is the current one: progress depends on the
    // pane, not on the sheet in view.
    itemSheet->ShowProgress("Loading objects", 3, 1, 5);
    EXPECT_EQ(document->Status().Text().Text(), std::string("Loading objects"));
    EXPECT_EQ(document->Status().Position(), 3u);
}

TEST_F(SheetPaneTest, KindChangesSeedTheEnvelopeAndReportIt) {
    ParameterField& speed = *itemSheet->speed->ParameterEditor();
    // Drops earlier updates, so the counts below are those of the kind changes alone.
    first->updates.clear();
    Choose(speed.TypeChoice(), 1);  // "Envelope"
    ASSERT_EQ(first->speed.Kind(), ParameterKind::Envelope);
    const Envelope& envelope = *first->speed.EnvelopeSource();
    // The constant 2.5 becomes a single key at time 0, so the parameter starts its envelope from
    // the value it had.
    ASSERT_EQ(envelope.Keys().size(), 1u);
    EXPECT_EQ(envelope.Keys()[0]->time, 0.0);
    EXPECT_EQ(envelope.Keys()[0]->values[0], 2.5);
    EXPECT_EQ(envelope.Keys()[0]->spline, 1);
    EXPECT_EQ(LastUpdatedRow(*first), SheetTestRow::Speed) << "the kind change reaches the item";
    ASSERT_NE(speed.EnvelopeButton(), nullptr);
    // Twice the 18 of a constant: the field grows while it offers the envelope button and shrinks
    // again when the button goes.
    EXPECT_EQ(speed.MinHeight(), 36);
    EXPECT_TRUE(speed.Units()->IsReadOnly());

    Choose(speed.TypeChoice(), 1);
    EXPECT_EQ(first->updates.size(), 1u) << "the same kind again changes nothing";
    Paint();
    Click(*speed.EnvelopeButton());
    // The reference envelope must not be used after this: the parameter gives up its source.
    Choose(speed.TypeChoice(), 0);  // "Constant"
    EXPECT_EQ(first->speed.Kind(), ParameterKind::Constant);
    EXPECT_EQ(first->speed.Source(), nullptr);
    EXPECT_EQ(speed.EnvelopeButton(), nullptr);
    EXPECT_EQ(speed.MinHeight(), 18);
    EXPECT_EQ(first->updates.size(), 2u);
}

TEST_F(SheetPaneTest, LinkingHoldsExactlyOneReferenceOnTheLastItem) {
    ParameterField& speed = *itemSheet->speed->ParameterEditor();
    Choose(speed.TypeChoice(), 2);  // "Layout Item"
    ASSERT_NE(speed.ItemChoice(), nullptr);
    // Entry 0 is "(none)", followed by Alpha, Beta and Gamma.
    ASSERT_EQ(speed.ItemChoice()->ItemCount(), 4);
    ASSERT_EQ(speed.ChannelChoice()->ItemCount(), 27);
    Choose(*speed.ItemChoice(), 2);  // "Beta"
    ASSERT_NE(registry.FindByName("Beta"), nullptr);
    EXPECT_EQ(registry.FindByName("Beta")->RefCount(), 1);
    Choose(*speed.ItemChoice(), 3);  // "Gamma"
    // The last reference is gone, and with it the registry's entry: moving a link has to release
    // the old item as well as take the new one.
    EXPECT_EQ(registry.FindByName("Beta"), nullptr);
    EXPECT_EQ(registry.FindByName("Gamma")->RefCount(), 1);
    EXPECT_EQ(first->speed.LayoutItemSource()->Item(), registry.FindByName("Gamma"));
    Choose(*speed.ChannelChoice(), 12);
    // An entry's position is not its channel number: entry 12 is channel 19, and channel 20 shows
    // as entry 13 in the next test.
    EXPECT_EQ(first->speed.LayoutItemSource()->channel, 19);
    EXPECT_EQ(LastUpdatedRow(*first), SheetTestRow::Speed);

    itemSheet->speed->Reset();
    EXPECT_EQ(first->speed.Kind(), ParameterKind::Constant);
    EXPECT_EQ(first->speed.value, 0.0) << "the row's default";
    EXPECT_EQ(registry.FindByName("Gamma"), nullptr);
    EXPECT_EQ(registry.Count(), 0);
}

TEST_F(SheetPaneTest, ShowingALinkToAnUnlistedItemKeepsTheLink) {
    first->speed.SetKind(ParameterKind::LayoutItem);
    LayoutItemChannelSource& source = *first->speed.LayoutItemSource();
    // AcquireByName hands over one reference and AdoptItem keeps that one without adding another,
    // which is why the count at the end is 1.
    source.AdoptItem(registry.AcquireByName("Unlisted"));
    source.channel = 20;
    // Selecting away and back binds the rows afresh, the moment at which a choice showing (none)
    // could write that back and drop the link.
    document->Select(second);
    document->Select(first);
    ParameterField& speed = *itemSheet->speed->ParameterEditor();
    EXPECT_EQ(speed.ItemChoice()->Selection(), 0) << "shown as (none)";
    EXPECT_EQ(speed.ChannelChoice()->Selection(), 13);
    ASSERT_NE(source.Item(), nullptr) << "viewing the sheet must not unlink it";
    EXPECT_EQ(source.Item()->name.Text(), std::string("Unlisted"));
    EXPECT_EQ(source.Item()->RefCount(), 1);
}

TEST_F(SheetPaneTest, AVectorLinksToOneItemAndUnlinksKeepingItsValues) {
    VectorParameterRow& position = *itemSheet->position;
    position.ContextMenu()->SelectItem(1);
    position.OnMenu();  // "Link To Layout Item ..."
    LayoutItemLinkField& link = *position.LinkField();
    ASSERT_EQ(position.Editor(), &link);
    EXPECT_EQ(link.Button().Label(), "Select an Item Here");
    Choose(link.Button(), 1);  // "Alpha"
    const LayoutItem* alpha = registry.FindByName("Alpha");
    ASSERT_NE(alpha, nullptr);
    EXPECT_EQ(alpha->RefCount(), 3) << "one per component";
    const Parameter* components[] = {&first->position.X, &first->position.Y, &first->position.Z};
    for (int32_t i = 0; i < 3; ++i) {
        EXPECT_EQ(components[i]->LayoutItemSource()->Item(), alpha);
        EXPECT_EQ(components[i]->LayoutItemSource()->channel, 19 + i);
    }
    document->NotifyViews(nullptr, ChangeFlag::Values);
    EXPECT_EQ(position.Editor(), position.Summary()) << "the pick restores the summary";

    // The menu still stands on entry 1, so this opens the link field again. The field is fetched
    // anew because the summary has replaced it as the editor.
    position.OnMenu();
    Choose(position.LinkField()->Button(), 0);  // "(none)"
    EXPECT_EQ(registry.Count(), 0);
    for (const Parameter* component : components) EXPECT_EQ(component->Kind(), ParameterKind::Constant);
    // The constants stayed in the parameters under the link, so unlinking brings them back.
    EXPECT_EQ(first->position.Values(), Vec3(1.0, 2.0, 3.0));
}

TEST_F(SheetPaneTest, RotationRowsShowDegreesAndDragATenthOfADegreePerPixel) {
    auto* rotation = new RotationVectorRow(itemSheet);
    rotation->CreateEditor();
    VectorParameter angles{{0.0, 0.0, 0.0}, -10.0, 10.0};
    rotation->Bind(&angles);
    ParameterField& heading = *rotation->Component(0).ParameterEditor();
    EXPECT_EQ(heading.Units()->DisplayUnits().Text(), std::string("deg"));
    // y grows downwards, so -1 is one pixel up and raises the angle: a tenth of a degree is about
    // 0.001745 radians. The comparison below is exact, so even a small change to the conversion
    // factor fails it.
    Point up{0, -1};
    MessageNode::Send(heading.NumericEditor(), {MsgKnobDrag, PointerArg(&up)});
    Settle();
    EXPECT_EQ(angles.X.value, 0.0017453292519944445);
    EXPECT_EQ(rotation->Component(1).Label(), "Pitch");
    // The row points at angles, a local of this test, and must not outlive it.
    delete rotation;
}

TEST_F(SheetPaneTest, ClearingDeletesTheRowsAndScrollsToTheFirstDataRow) {
    // The sheet's children may include nodes that are not rows, so the total must fall but need
    // not reach zero.
    const size_t childrenBefore = [&] {
        size_t count = 0;
        for (MessageNode* child = itemSheet->FirstChildNode(); child; child = child->NextSiblingNode()) ++count;
        return count;
    }();
    itemSheet->ClearRows();
    size_t rows = 0;
    size_t children = 0;
    for (MessageNode* child = itemSheet->FirstChildNode(); child; child = child->NextSiblingNode(), ++children)
        if (dynamic_cast<PropertyRow*>(child)) ++rows;
    EXPECT_EQ(rows, 0u) << "no hidden rows left holding value pointers";
    EXPECT_LT(children, childrenBefore);
    EXPECT_EQ(itemSheet->FirstVisibleRow(), 1);
    EXPECT_EQ(itemSheet->RootRow(), nullptr);
    document->Select(second);
    EXPECT_EQ(itemSheet->AllRows().size(), 9u) << "built again";
}

TEST_F(SheetPaneTest, AnItemSheetOfTwoRowsKeepsItsTwoColumns) {
    PropertySheet two(pane->Book());
    two.AddTitledColumn("Property");
    two.AddTitledColumn("Value");
    // Row -1 asks for a new row, so these two calls make two rows.
    two.SetCellAt(-1, 0, new PropertyRow(&two));
    two.SetCellAt(-1, 0, new PropertyRow(&two));
    two.SetRect({0, 299, 0, 199});
    // Edges are inclusive: 0 to 299 is 300 pixels, shared as 150 each. As a single cell, 0 to 199
    // gives all 200 to the first column.
    EXPECT_EQ(two.ColumnAt(0)->width, 150);
    EXPECT_EQ(two.ColumnAt(1)->width, 150);
    two.SetLayoutKind(SheetLayout::SingleCell);
    two.SetRect({0, 199, 0, 99});
    EXPECT_EQ(two.ColumnAt(0)->width, 200);
}

TEST_F(SheetPaneTest, Screenshot) {
    itemSheet->Expand(itemSheet->position);
    Choose(itemSheet->speed->ParameterEditor()->TypeChoice(), 1);
    Paint();
    std::string error;
    // The images are for viewing: only the writing is checked, not the pixels.
    EXPECT_TRUE(WritePng(panel->PanelId()->Pixels(), ::testing::TempDir() + "property-sheet.png", error)) << error;

    itemSheet->Collapse(itemSheet->position);
    ParameterField& speed = *itemSheet->speed->ParameterEditor();
    Choose(speed.TypeChoice(), 2);
    Choose(*speed.ItemChoice(), 1);
    itemSheet->position->ContextMenu()->SelectItem(1);
    itemSheet->position->OnMenu();
    Paint();
    EXPECT_TRUE(WritePng(panel->PanelId()->Pixels(), ::testing::TempDir() + "property-sheet-links.png", error))
        << error;
}

}  // namespace

namespace {

// A pane that records the editor pages its sheets ask for.
class PageRecordingPane : public SheetPane {
public:
    using SheetPane::SheetPane;
    // Records the request without calling the base class, so no page opens. CloseEditorPage below
    // counts and then lets the base class act, since the test looks at the sheet shown afterwards.
    void OpenEnvelopeEditor(ParameterField* field) override { envelopeFields.push_back(field); }
    void OpenColorEditor(ColorField* field) override { colourFields.push_back(field); }
    void CloseEditorPage() override {
        ++closes;
        SheetPane::CloseEditorPage();
    }
    std::vector<ParameterField*> envelopeFields;
    std::vector<ColorField*> colourFields;
    int32_t closes = 0;
};

using PaneRoutingTest = SheetFieldTest;

TEST_F(PaneRoutingTest, EditorPageRequestsGoThroughTheSheetToItsPane) {
    sheet->SetHidden(true);
    auto* pane = new PageRecordingPane(panel.get());
    pane->Build();
    pane->SetRect({0, 399, 0, 299});
    auto* itemSheet = new SheetTestSheet(pane->Book());
    pane->AddSheet(itemSheet);
    EXPECT_EQ(pane->Book()->FindSheet("SheetTestItem"), itemSheet) << "listed under its title";
    EXPECT_EQ(pane->Book()->FindSheet("Blank Property Sheet"), pane->BlankSheet());
    // With no document there is no selection to do this: the rows are built first, then bound,
    // then shown.
    itemSheet->BuildRows();
    SheetTestItem item;
    itemSheet->BindItem(&item);
    pane->Book()->ShowSheet(itemSheet);
    Paint();
    ParameterField& speed = *itemSheet->speed->ParameterEditor();
    Choose(speed.TypeChoice(), 1);
    Paint();
    Click(*speed.EnvelopeButton());
    Click(itemSheet->colour->Colour()->Button());
    MessageNode::Send(itemSheet, {MsgCloseEditorPage});
    EXPECT_EQ(pane->envelopeFields, (std::vector<ParameterField*>{&speed}));
    EXPECT_EQ(pane->colourFields, (std::vector<ColorField*>{itemSheet->colour->Colour()}));
    EXPECT_EQ(pane->closes, 1);
    // ShowSheet changed only the book. The pane's own current sheet is still the blank one, and
    // closing a page returns to that.
    EXPECT_EQ(pane->Book()->CurrentSheet(), pane->BlankSheet()) << "the current sheet shows again";

    TreeDocument document;
    document.AttachView(pane);
    // Detached before the pane is deleted, so the document, which is destroyed later, no longer
    // has it as a view.
    document.DetachView(pane);
    EXPECT_EQ(itemSheet->EditedItem(), nullptr) << "a pane without a document unbinds every sheet";
    delete pane;
}

}  // namespace
