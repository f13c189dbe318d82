// The plug-ins panel: which plug-ins it shows for a selection, and the marks its menus make
// when the companion's handlers are added and plug-ins removed.
#include "scene/pages/PluginsPanel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/panels/NativePanel.h"
#include "host/panels/PanelPalette.h"
#include "scene/pages/CheckIndicator.h"
#include "scene/pages/LayoutItemsPanel.h"
#include "scene/pages/PluginRows.h"
#include "scene/pages/SceneSavePanel.h"
#include "tests/scene/pages/ScenePageTest.h"

namespace {

using Rows = std::vector<std::string>;
using Text = std::vector<std::string>;

Text Block(const char* handlerClass, const char* server) {
    return {std::string("Plugin ") + handlerClass + " 1 " + server, "EndPlugin"};
}
Text Motion(const char* server) { return Block("ItemMotionHandler", server); }
Text Displacement(const char* server) { return Block("DisplacementHandler", server); }
Text ObjectBlock(const char* name) { return Cat({{std::string("LoadObject Objects/") + name + ".lwo"}, ::Motion("ObjectMotion")}); }

// Four objects: A and B with the companion's handlers and a displacement plug-in Dent, C
// with none, D with an item-motion plug-in of another server.
class PluginsPanelTest : public ScenePageTest {
protected:
    void OpenFourObjects() {
        HostScene scene;
        for (const char* name : {"A", "B"}) {
            HostItem& object = scene.AddObject(std::string("Objects/") + name + ".lwo");
            object.PluginBlocks().push_back({"ItemMotionHandler", "Zandrel", {"ZandrlEnd"}});
        }
        scene.AddObject("Objects/C.lwo");
        scene.AddObject("Objects/D.lwo");
        const Text companion = {"Plugin ItemMotionHandler 1 Zandrel", "ZandrlEnd", "EndPlugin"};
        OpenBuilt(std::move(scene), Lines(Cat({{"LWSC", "1", ""}, ObjectBlock("A"), companion, Displacement("Dent"),
                                               ObjectBlock("B"), companion, Displacement("Dent"), ObjectBlock("C"),
                                               ObjectBlock("D"), Motion("Other")})));
    }
    void Select(std::initializer_list<const char*> items) {
        int32_t qualifiers = 0;
        for (const char* item : items) {
            Click(*ItemRow(item), qualifiers);
            qualifiers = kQualifierControl;
        }
    }
    SceneEntry& Entry(SceneEntryType type, const char* name) {
        SceneEntry* entry = FindEntry(editor, type, name);
        EXPECT_NE(entry, nullptr) << name;
        return *entry;
    }
    // The item's plug-in children as "type name action".
    static Rows Plugins(const SceneEntry& item) {
        Rows plugins;
        for (const SceneEntry* child = item.FirstChildEntry(); child; child = child->NextSiblingEntry())
            if (const auto* plugin = dynamic_cast<const PluginEntry*>(child))
                plugins.push_back(std::to_string(static_cast<int>(plugin->type)) + " " + plugin->name.Text() + " " +
                                  std::to_string(static_cast<int>(plugin->Action())));
        return plugins;
    }
};

struct SelectionCase {
    std::initializer_list<const char*> selected;
    Rows rows;
};

// A section shows a plug-in row only when every selected item has plug-ins of it, all of
// one name.
TEST_F(PluginsPanelTest, OnlyPluginsThatEverySelectedItemHasAreShown) {
    OpenFourObjects();
    const SelectionCase cases[] = {
        {{"A"}, {"Item Motion Plugins", "  Zandrel [LF]", "Displacement Plugins", "  Dent [F]"}},
        {{"A", "B"}, {"Item Motion Plugins", "  Zandrel [LF]", "Displacement Plugins", "  Dent [F]"}},
        {{"A", "C"}, {"Item Motion Plugins", "Displacement Plugins"}},
        {{"C", "A"}, {"Item Motion Plugins", "Displacement Plugins"}},
        {{"A", "D"}, {"Item Motion Plugins", "Displacement Plugins"}},
        {{"D"}, {"Item Motion Plugins", "  Other [F]", "Displacement Plugins"}},
        {{}, {"Item Motion Plugins", "Displacement Plugins"}},
    };
    for (const SelectionCase& c : cases) {
        Select(c.selected);
        if (c.selected.size() == 0) Click(*ItemRow("Scene"));
        EXPECT_EQ(Describe(page->Plugins()), c.rows) << c.rows.size();
    }
    Select({"A", "B"});
    PluginRow* row = page->Plugins().ItemMotionHeader().PluginRowShown();
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->Entries().size(), 2u) << "the row stands for the plug-in of each item";
}

// The companion comes first and every other item-motion plug-in goes; the row then shows
// the companion, also when the item is selected again.
TEST_F(PluginsPanelTest, AddingTheItemMotionCompanionRemovesTheOthers) {
    OpenFourObjects();
    Select({"D"});
    ChooseFirstMenuEntry(page->Plugins().ItemMotionHeader());
    EXPECT_EQ(Plugins(Entry(SceneEntryType::Object, "D")), (Rows{"8 Zandrel 2", "8 Other 1"}));
    EXPECT_TRUE(editor.IsChanged());
    EXPECT_TRUE(page->Save().SaveButton().IsEnabled());
    Select({"C"});
    Select({"D"});
    EXPECT_EQ(Describe(page->Plugins()), (Rows{"Item Motion Plugins", "  Zandrel []", "Displacement Plugins"}));
}

// An item that has the companion keeps it, with its settings, and gets no second one; a
// removal marked on it is taken back. The same holds for the displacement companion.
TEST_F(PluginsPanelTest, AnItemWithTheCompanionKeepsItAndGetsNoSecond) {
    OpenFourObjects();
    SceneEntry& a = Entry(SceneEntryType::Object, "A");
    SceneEntry& c = Entry(SceneEntryType::Object, "C");
    const SceneEntry* kept = a.FirstChildEntry();
    Select({"A", "C"});
    ChooseFirstMenuEntry(page->Plugins().ItemMotionHeader());
    ChooseFirstMenuEntry(page->Plugins().ItemMotionHeader());
    EXPECT_EQ(a.FirstChildEntry(), kept);
    EXPECT_EQ(Plugins(a), (Rows{"8 Zandrel 0", "9 Dent 0"}));
    EXPECT_EQ(Plugins(c), (Rows{"8 Zandrel 2"}));

    ChooseFirstMenuEntry(*page->Plugins().ItemMotionHeader().PluginRowShown());  // "Remove Plugin"
    EXPECT_EQ(Plugins(a), (Rows{"8 Zandrel 1", "9 Dent 0"}));
    EXPECT_EQ(Plugins(c), (Rows{"8 Zandrel 1"}));
    ChooseFirstMenuEntry(page->Plugins().ItemMotionHeader());
    EXPECT_EQ(Plugins(a), (Rows{"8 Zandrel 0", "9 Dent 0"}));
    EXPECT_EQ(Plugins(c), (Rows{"8 Zandrel 2"}));

    ChooseFirstMenuEntry(page->Plugins().DisplacementHeader());
    ChooseFirstMenuEntry(page->Plugins().DisplacementHeader());
    EXPECT_EQ(Plugins(a), (Rows{"8 Zandrel 0", "9 Dent 0", "9 Zandrel 2"}));
    EXPECT_EQ(Plugins(c), (Rows{"8 Zandrel 2", "9 Zandrel 2"}));
    EXPECT_EQ(Describe(page->Plugins()),
              (Rows{"Item Motion Plugins", "  Zandrel []", "Displacement Plugins", "  Zandrel []"}))
        << "a row shows the marks of its last entry, C's";
}

// The companion the light has stays where it is, with its settings; the light's other
// item-motion plug-in goes.
TEST_F(PluginsPanelTest, AddingTheCompanionAgainRemovesOnlyTheOtherMotions) {
    HostScene scene;
    scene.AddLight("Key").PluginBlocks().push_back({"ItemMotionHandler", "Zandrel", {"ZandrlEnd"}});
    OpenBuilt(std::move(scene), Lines(Cat({{"LWSC", "1", "", "AddLight", "LightName Key"}, ::Motion("LightMotion"),
                                           Motion("Other"), {"Plugin ItemMotionHandler 1 Zandrel", "ZandrlEnd",
                                                             "EndPlugin"}})));
    SceneEntry& key = Entry(SceneEntryType::Light, "Key");
    const SceneEntry* kept = FindChild(key, SceneEntryType::ItemMotionPlugin, "Zandrel");
    ASSERT_NE(kept, nullptr);
    ASSERT_TRUE(kept->Has(kEntryInLayout) && kept->Has(kEntryInFile));
    Select({"Key"});
    ChooseFirstMenuEntry(page->Plugins().ItemMotionHeader());
    EXPECT_EQ(FindChild(key, SceneEntryType::ItemMotionPlugin, "Zandrel"), kept);
    EXPECT_EQ(Plugins(key), (Rows{"8 Other 1", "8 Zandrel 0"}));
    EXPECT_EQ(Describe(page->Plugins()), (Rows{"Item Motion Plugins", "  Zandrel [LF]", "Displacement Plugins"}));
}

// Four displacement plug-ins: the fourth makes room for the companion, which comes last.
// Lights take no displacement.
TEST_F(PluginsPanelTest, TheDisplacementCompanionTakesTheFourthPlace) {
    HostScene scene;
    scene.AddObject("Objects/A.lwo");
    scene.AddLight("Key");
    OpenBuilt(std::move(scene), Lines(Cat({{"LWSC", "1", ""}, ObjectBlock("A"), Displacement("D1"),
                                           Displacement("D2"), Displacement("D3"), Displacement("D4"),
                                           {"AddLight", "LightName Key"}, ::Motion("LightMotion")})));
    Select({"A", "Key"});
    ChooseFirstMenuEntry(page->Plugins().DisplacementHeader());
    EXPECT_EQ(Plugins(Entry(SceneEntryType::Object, "A")),
              (Rows{"9 D1 0", "9 D2 0", "9 D3 0", "9 D4 1", "9 Zandrel 2"}));
    EXPECT_EQ(Plugins(Entry(SceneEntryType::Light, "Key")), Rows{});
}

// "Remove Plugin" marks the plug-in of every item of the row, whatever its server.
TEST_F(PluginsPanelTest, RemovingMarksThePluginOfEveryItem) {
    OpenFourObjects();
    Select({"A", "B"});
    ASSERT_FALSE(page->Save().SaveButton().IsEnabled());
    ChooseFirstMenuEntry(*page->Plugins().DisplacementHeader().PluginRowShown());
    EXPECT_EQ(Plugins(Entry(SceneEntryType::Object, "A")), (Rows{"8 Zandrel 0", "9 Dent 1"}));
    EXPECT_EQ(Plugins(Entry(SceneEntryType::Object, "B")), (Rows{"8 Zandrel 0", "9 Dent 1"}));
    EXPECT_TRUE(editor.IsChanged());
    EXPECT_TRUE(page->Save().SaveButton().IsEnabled());
}

// Whether any pixel of the control's area on the panel has the shade.
bool Shows(Panel& panel, Control& control, uint32_t shade) {
    const Rect area = control.LocalToPanel(control.LocalBounds());
    for (int32_t y = area.top; y <= area.bottom; ++y)
        for (int32_t x = area.left; x <= area.right; ++x)
            if (panel.PanelId()->Pixels().At(x, y) == shade) return true;
    return false;
}

// Items with plug-ins stand out, each item row shows the icon of its kind, check cells show
// a tick only for what holds, and plug-ins marked for removal are dimmed.
TEST_F(PluginsPanelTest, RowsShowTheKindAndTheMarksOfTheirEntries) {
    OpenFourObjects();
    const uint32_t text = PaletteColour(Palette::Text);
    const uint32_t highlight = PaletteColour(Palette::Selection);
    const uint32_t objectIcon = 0x5078C8;
    EXPECT_TRUE(Shows(*panel, *ItemRow("A"), highlight));
    EXPECT_TRUE(Shows(*panel, *ItemRow("A"), objectIcon));
    EXPECT_TRUE(Shows(*panel, *ItemRow("C"), text));
    EXPECT_FALSE(Shows(*panel, *ItemRow("C"), highlight));
    EXPECT_FALSE(Shows(*panel, *ItemRow("Scene"), objectIcon));
    EXPECT_FALSE(Shows(*panel, *ItemRow("Scene")->InLayoutCheck(), text)) << "no mark on the scene's row";
    EXPECT_TRUE(Shows(*panel, *ItemRow("C")->InLayoutCheck(), text));

    Select({"A"});
    PluginRow* dent = page->Plugins().DisplacementHeader().PluginRowShown();
    ASSERT_NE(dent, nullptr);
    EXPECT_FALSE(Shows(*panel, *dent->InLayoutCheck(), text)) << "Dent is only in the file";
    EXPECT_TRUE(Shows(*panel, *dent->InFileCheck(), text));
    EXPECT_TRUE(Shows(*panel, *dent, text));
    ChooseFirstMenuEntry(*dent);
    EXPECT_FALSE(Shows(*panel, *dent, text));
    EXPECT_TRUE(Shows(*panel, *dent, PaletteColour(Palette::FocusFrame)));
}

}  // namespace
