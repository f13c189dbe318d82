#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "host/scene/HostScene.h"
#include "platform/PanelInput.h"
#include "scene/SceneEditor.h"
#include "scene/pages/EntryListPanel.h"
#include "scene/pages/EntryRow.h"
#include "scene/pages/SceneInfoPage.h"
#include "tests/scene/FaultyFiles.h"
#include "tests/scene/SceneTestSupport.h"
#include "tests/ui/WidgetRecorder.h"
#include "ui/Panel.h"

// The scene page as the browser shows it: Layout (the host stand-in with the companion)
// holds a scene, the editor works on its file through files that can be made to fail,
// and the page, shown and reloaded, sits in a panel inside an owner that records what the
// page tells it. Input goes to the panel as the host delivers it.
class ScenePageTest : public ::testing::Test {
protected:
    static constexpr int32_t kPanelWidth = 420;
    static constexpr int32_t kPanelHeight = 400;

    void TearDown() override;

    // Layout loads the scene file as the host does; relative object paths lie in
    // contentFolder.
    void OpenFile(const std::string& sceneFile, const std::string& contentFolder);
    // Layout is the scene built in code, saved to a file in the folder that holds text.
    void OpenBuilt(HostScene scene, const std::string& text);

    // Delivers the posted notifications and the repaints they ask for.
    void Settle();
    // A click with the primary button on the row's label, and a choice of the first entry
    // of its menu, each settled.
    void Click(EntryRow& row, int32_t qualifiers = 0);
    void ChooseFirstMenuEntry(EntryRow& row);
    void ClickSave();

    // The row of the items panel labelled so; a test failure when there is none.
    EntryRow* ItemRow(const char* label);
    // The rows of a panel from the first below the titles: the label indented two blanks a
    // level, and "[LF]" with what the check cells show, or "[?]" when the check cells are
    // not in the row's grid row.
    static std::vector<std::string> Describe(EntryListPanel& panel);
    std::vector<MessageId> PageCodes() const { return owner->Codes({MsgPluginsSelection}); }

    TempFolder folder;
    FaultyFiles files;
    SceneEditor editor{files};
    std::string path;
    std::unique_ptr<LayoutStandIn> layout;
    std::unique_ptr<Panel> panel;
    std::unique_ptr<WidgetRecorder> owner;
    SceneInfoPage* page = nullptr;  // the owner's child

private:
    void ShowPage();
    void Queue(const PanelEvent& event);
};
