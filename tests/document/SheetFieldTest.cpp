/*
 * Gives tests of single editors a grid that records messages and a fixture that paints, clicks,
 * chooses and types on a headless panel. Each of these helpers ends by delivering the posted
 * messages, so a test can check results straight after the call.
 */
#include "SheetFieldTest.h"

#include <string>

#include "document/SceneNameList.h"
#include "engine/CurrentLayoutItemRegistry.h"
#include "host/scene/SceneServices.h"
#include "platform/GlobalLookup.h"
#include "platform/ItemInfo.h"
#include "ui/ChoiceButton.h"

RecordingSheet::RecordingSheet(Control* parent) : TreeGrid(parent) {
    AddTitledColumnOfWidth("Property", 150);
    AddTitledColumnOfWidth("Value", 250);
    SetStyle(4);
}

int32_t RecordingSheet::Dispatch(const Message& message) {
    // These three stop here and count as handled; the rest go on to the grid.
    if (message.id == MsgValueChanged || message.id == MsgOpenEditorPage || message.id == MsgFocusNextRow) {
        heard.push_back({message.id, message.param, message.data});
        return 1;
    }
    return TreeGrid::Dispatch(message);
}

std::vector<const void*> RecordingSheet::Changed() const {
    std::vector<const void*> addresses;
    for (const SheetHeard& entry : heard)
        if (entry.id == MsgValueChanged) addresses.push_back(reinterpret_cast<const void*>(entry.param));
    // The parameter of a value change is the address of the edited value.
    return addresses;
}

void SheetFieldTest::SetUp() {
    UiTest::SetUp();
    HostScene scene;
    for (const char* name : {"Alpha", "Beta", "Gamma"}) scene.AddNullObject(name);
    // An empty result means the scene was accepted.
    ASSERT_TRUE(host->SetScene(std::make_unique<SceneServices>(std::move(scene), "/content")).empty());
    registry.SetItemInfo(LookupService<ItemInfo>(host->Lookup()));
    SetCurrentLayoutItemRegistry(&registry);
    const char* names[] = {"Alpha", "Beta", "Gamma"};
    for (HostItemId id = 1; id <= 3; ++id) {
        LayoutItem* item = registry.AcquireByName(names[id - 1]);
        LayoutItemNames().Add(item->id, names[id - 1]);
        // The item is needed only for its id, so the registry ends with no references held.
        registry.Release(item);
    }
    panel = OpenPanel(400, 300);
    sheet = new RecordingSheet(panel.get());
    sheet->SetRect({0, 399, 0, 299});
}

void SheetFieldTest::TearDown() {
    // The controls go while the registry is still current.
    panel.reset();
    LayoutItemNames().Clear();
    SetCurrentLayoutItemRegistry(nullptr);
    UiTest::TearDown();
}

void SheetFieldTest::Paint() {
    panel->RequestRedraw();
    Settle();
}

void SheetFieldTest::Click(Control& control) {
    const Rect rect = control.LocalToPanel(control.LocalBounds());
    const int32_t x = (rect.left + rect.right) / 2;
    // Inclusive edges, rounded down: 0 to 299 gives 149.
    const int32_t y = (rect.top + rect.bottom) / 2;
    Press(*panel, x, y);
    Release(*panel, x, y);
    Settle();
}

void SheetFieldTest::Choose(ChoiceButton& button, int32_t index) {
    // Selects and notifies directly, without opening the menu.
    button.Menu().SelectItem(index);
    MessageNode::Send(&button, Notification(&button.Menu(), MsgPopupChosen));
    Settle();
}

void SheetFieldTest::Type(const char* text) {
    for (const char* c = text; *c; ++c) Key(*panel, *c);
    Settle();
}
