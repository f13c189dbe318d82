#include "tests/scene/pages/ScenePageTest.h"

#include "host/scene/SceneServices.h"
#include "scene/pages/CheckIndicator.h"
#include "scene/pages/LayoutItemsPanel.h"
#include "scene/pages/SceneSavePanel.h"
#include "host/panels/PanelService.h"
#include "platform/PanelInput.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/ToolkitServices.h"

// The owner goes before the panel it was built on and takes the page with it. Calling this twice
// does no harm, so a test may close one scene in a loop before it opens the next.
void ScenePageTest::TearDown() {
    owner.reset();
    panel.reset();
    ClearPostedMessages();
    ToolkitServices::SetLookup(nullptr);
}

void ScenePageTest::OpenFile(const std::string& sceneFile, const std::string& contentFolder) {
    path = sceneFile;
    layout.reset();  // one host at a time
    layout = std::make_unique<LayoutStandIn>(contentFolder);
    ASSERT_TRUE(layout->LoadFile(sceneFile));
    ShowPage();
}

void ScenePageTest::OpenBuilt(HostScene scene, const std::string& text) {
    path = folder.Write("scene.lws", text);
    scene.SetFileName(path);
    layout.reset();
    layout = std::make_unique<LayoutStandIn>(folder.Path());
    ASSERT_TRUE(layout->Use(std::make_unique<SceneServices>(std::move(scene), folder.Path())));
    ShowPage();
}

void ScenePageTest::ShowPage() {
    editor.SetLookup(layout->Lookup());
    ToolkitServices::SetLookup(layout->Lookup());
    panel = OpenPanel(kPanelWidth, kPanelHeight);
    owner = std::make_unique<WidgetRecorder>(panel.get(), Rect{0, kPanelWidth - 1, 0, kPanelHeight - 1});
    page = new SceneInfoPage(owner.get());
    page->SetRect({0, kPanelWidth - 1, 0, kPanelHeight - 1});
    page->AttachScene(&editor);
    page->Reload(ReloadKind::Full);
    Settle();
    owner->heard.clear();
}

// Repainting can post notifications of its own, so the queue is delivered once more after it.
void ScenePageTest::Settle() {
    DispatchPostedMessages(PostedDelivery::All);
    panel->RedrawNow();
    DispatchPostedMessages(PostedDelivery::All);
}

// The event is handled before this returns, without waiting for more input.
void ScenePageTest::Queue(const PanelEvent& event) {
    ASSERT_TRUE(layout->Layout().Panels()->QueueInput(event));
    panel->HandleHostEvents(kPanelHandleNoWait);
}

// Each click comes a second after the one before, so that none makes a double click.
void ScenePageTest::Click(EntryRow& row, int32_t qualifiers) {
    // Twenty pixels past the indent and the arrow, so that the press lands on the label and does
    // not fold the row.
    const Point at = row.LocalToPanel(Point{row.Indent() + row.ArrowWidth() + 20, row.Height() / 2});
    static_cast<VirtualClock&>(layout->Layout().Clock()).Advance(1000);
    Queue({PanelEventKind::Press, at.x, at.y, kMousePrimary, 0, qualifiers});
    Queue({PanelEventKind::Release, at.x, at.y, kMousePrimary, 0, qualifiers});
    Settle();
}

void ScenePageTest::ChooseFirstMenuEntry(EntryRow& row) {
    const Point at = row.LocalToPanel(Point{row.Indent() + row.ArrowWidth() + 20, row.Height() / 2});
    const int32_t both = kMousePrimary | kMouseSecondary;
    static_cast<VirtualClock&>(layout->Layout().Clock()).Advance(1000);
    Queue({PanelEventKind::Press, at.x, at.y, both});
    Queue({PanelEventKind::Release, at.x, at.y, both});
    // Pressing both buttons has opened the menu; Down moves to its first entry and Enter chooses
    // it.
    for (int32_t key : {kKeyDown, kKeyEnter}) {
        PanelEvent event{PanelEventKind::Key};
        event.key = key;
        Queue(event);
    }
    Settle();
}

// A failing save runs its message box inside this call, so whatever answers the box must be set up
// before it.
void ScenePageTest::ClickSave() {
    Control& button = page->Save().SaveButton();
    const Point at = button.LocalToPanel(Point{button.Width() / 2, button.Height() / 2});
    static_cast<VirtualClock&>(layout->Layout().Clock()).Advance(1000);
    Queue({PanelEventKind::Press, at.x, at.y, kMousePrimary});
    Queue({PanelEventKind::Release, at.x, at.y, kMousePrimary});
    Settle();
}

// The label must match exactly, and the topmost match wins. A reload replaces the rows, so look a
// row up again after one.
EntryRow* ScenePageTest::ItemRow(const char* label) {
    TreeGrid& list = page->Items().List();
    for (int32_t index = list.FirstDataRow(); index < list.RowCount(); ++index)
        if (auto* row = dynamic_cast<EntryRow*>(list.CellAt(index, 0)); row && row->Label() == label) return row;
    ADD_FAILURE() << "no row " << label;
    return nullptr;
}

namespace {

// A row added but not yet saved gives " []", and after the save " [F]". A row whose marks are
// hidden, such as "Scene", gives nothing.
std::string Marks(Grid& list, int32_t index, const EntryRow& row) {
    if (list.CellAt(index, 1) != static_cast<Field*>(row.InLayoutCheck()) ||
        list.CellAt(index, 2) != static_cast<Field*>(row.InFileCheck())) return " [?]";
    if (row.InLayoutCheck()->IsMarkHidden()) return "";
    return std::string(" [") + (row.InLayoutCheck()->IsChecked() ? "L" : "") +
           (row.InFileCheck()->IsChecked() ? "F" : "") + "]";
}

}  // namespace

std::vector<std::string> ScenePageTest::Describe(EntryListPanel& panel) {
    TreeGrid& list = panel.List();
    std::vector<std::string> rows;
    for (int32_t index = list.FirstDataRow(); index < list.RowCount(); ++index) {
        auto* row = dynamic_cast<EntryRow*>(list.CellAt(index, 0));
        if (row == nullptr) {
            // A grid row without an entry row still takes a place in the result, so that it shows
            // up in a comparison.
            rows.push_back("(empty)");
            continue;
        }
        std::string depth;
        // Two blanks for each ancestor: "Scene" has none, and "Box" below it becomes "  Box [LF]".
        for (const TreeField* up = row->TreeParent(); up; up = up->TreeParent()) depth += "  ";
        rows.push_back(depth + row->Label() + Marks(list, index, *row));
    }
    return rows;
}
