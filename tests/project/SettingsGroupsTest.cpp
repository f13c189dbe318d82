/*
 * Checks how the project, 3D view and simulation settings turn into text blocks and back, and how
 * values outside their ranges are handled. A group is written and compared byte for byte, or a
 * block is read into a fresh group whose state or rewritten block is compared. Part of the state
 * lies outside the groups: window geometry and grid spacing are module-wide, and oversampling
 * belongs to the current Simulation, so a value left over from one step can show up in the next
 * unless it is reset.
 */
#include "project/SettingsGroups.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "document/ChangeFlags.h"
#include "engine/CurrentSimulation.h"
#include "engine/Simulation.h"
#include "project/WindowGeometry.h"
#include "tests/project/ItemBlockFixtures.h"
#include "view3d/ViewGlobals.h"

namespace {

// The module-wide values the groups edit start at their load values and are put back after
// each test; a Simulation is current for the oversampling.
class SettingsGroupsTest : public ::testing::Test {
protected:
    SettingsGroupsTest() {
        MainWindowGeometry() = WindowGeometry{};
        SetCurrentSimulation(&simulation);
    }
    ~SettingsGroupsTest() override {
        SetCurrentSimulation(nullptr);
        MainWindowGeometry() = WindowGeometry{};
        SetGridSpacing(1.0);
    }

    Simulation simulation;
};

TEST_F(SettingsGroupsTest, DefaultBlocksAreWrittenExactly) {
    ProjectGroup project;
    project.SetName("New Project");
    EXPECT_EQ(WrittenBlock(project), ItemBlock("Project", {"Name New Project", "Width 801", "Height 601",
                                                           "ViewWidth 0.600000", "ViewHeight 0.400000", "Tile 0"}));
    ViewOptionsGroup view;
    EXPECT_EQ(WrittenBlock(view),
              ItemBlock("3DView", {"GridSpacing 1.000000", "GridSpaces 5", "ColorBackGround (130 150 140 0)",
                                   "ColorNormal (220 220 220 0)", "ColorStatic (0 0 0 0)",
                                   "ColorDynamic (255 255 0 0)", "ColorSpecial (0 0 255 190)",
                                   "UpdateEachTimeStep 1", "UseTransparency 1", "PointLineSize 2",
                                   "AlternateAlpha 190"}));
    SimulationSettings settings;
    EXPECT_EQ(WrittenBlock(settings),
              ItemBlock("Simulation", {"Start 0.000000", "Stop 5.000000", "Oversampling 1", "Loop 1"}));
    // Oversampling is taken from the current Simulation and not from the settings, so its line
    // drops out while the other three stay.
    SetCurrentSimulation(nullptr);
    EXPECT_EQ(WrittenBlock(settings), ItemBlock("Simulation", {"Start 0.000000", "Stop 5.000000", "Loop 1"}))
        << "no Simulation, no oversampling to save";
}

TEST_F(SettingsGroupsTest, ChangedValuesAreWrittenExactlyAndReadBackToTheSameBlock) {
    ProjectGroup project;
    project.SetName("Fountain test");
    WindowGeometry& window = MainWindowGeometry();
    // The rectangle is ordered left, right, top, bottom with inclusive edges, so 0 to 1023 is
    // written as Width 1024 and 0 to 767 as Height 768.
    window = {{0, 1023, 0, 767}, 1, 0.75, 0.25};
    const std::string projectBlock = ItemBlock(
        "Project", {"Name Fountain test", "Width 1024", "Height 768", "ViewWidth 0.750000", "ViewHeight 0.250000",
                    "Tile 1"});
    EXPECT_EQ(WrittenBlock(project), projectBlock);
    // The name window refers to the module-wide geometry, so after this reset the values found
    // below can only come from the read.
    window = WindowGeometry{};
    ProjectGroup projectRead;
    ReadBlockInto(projectBlock, projectRead);
    EXPECT_EQ(projectRead.Name(), "Fountain test");
    EXPECT_EQ(window, (WindowGeometry{{0, 1023, 0, 767}, 1, 0.75, 0.25}));

    ViewOptionsGroup view;
    view.grid = {2.5, 12};
    // Colours are written lowest byte first, so 0x01020304 becomes (4 3 2 1). The background is
    // the fifth value here, 0xff000080, yet comes first in the block as (128 0 0 255).
    view.options = {0x01020304, 0x05060708, 0x090a0b0c, 0x0d0e0f10, 0xff000080, 0, 64, 3, 0};
    const std::string viewBlock = ItemBlock(
        "3DView", {"GridSpacing 2.500000", "GridSpaces 12", "ColorBackGround (128 0 0 255)",
                   "ColorNormal (4 3 2 1)", "ColorStatic (8 7 6 5)", "ColorDynamic (12 11 10 9)",
                   "ColorSpecial (16 15 14 13)", "UpdateEachTimeStep 0", "UseTransparency 0", "PointLineSize 3",
                   "AlternateAlpha 64"});
    EXPECT_EQ(WrittenBlock(view), viewBlock);
    ViewOptionsGroup viewRead;
    ReadBlockInto(viewBlock, viewRead);
    EXPECT_EQ(WrittenBlock(viewRead), viewBlock);
    EXPECT_EQ(viewRead.Name(), "3DView") << "the name is not saved";

    SimulationSettings settings;
    ASSERT_TRUE(settings.SetStop(12.5));
    ASSERT_TRUE(settings.SetStart(-1.25));
    settings.Loop = 0;
    settings.Record = 1;
    simulation.SetOversampling(4);
    const std::string simulationBlock =
        ItemBlock("Simulation", {"Start -1.250000", "Stop 12.500000", "Oversampling 4", "Loop 0"});
    EXPECT_EQ(WrittenBlock(settings), simulationBlock) << "Record is never saved";
    // Oversampling goes back to 1 first, since the 4 left from the write would otherwise pass for
    // a value that was read.
    simulation.SetOversampling(1);
    SimulationSettings settingsRead;
    ReadBlockInto(simulationBlock, settingsRead);
    EXPECT_EQ(WrittenBlock(settingsRead), simulationBlock);
    EXPECT_EQ(simulation.Oversampling(), 4u) << "read into the current Simulation at once";
    EXPECT_EQ(settingsRead.Record, 0);
}

TEST_F(SettingsGroupsTest, ReadersSkipTheRestOfTheLineUnknownKeywordsAndRecord) {
    SimulationSettings settings;
    // Start takes 1.5 and drops the word after it, and Stop takes 3 and drops the 4. Loop stands
    // last to show that reading goes on after Shutter, a keyword the group does not know.
    ReadBlockInto(ItemBlock("Simulation", {"Start 1.5 seconds", "Record 1", "Shutter 0.5", "Stop 3 4", "Loop 0"}),
                  settings);
    EXPECT_EQ(settings.Start(), 1.5);
    EXPECT_EQ(settings.Stop(), 3.0);
    EXPECT_EQ(settings.Record, 0);
    EXPECT_EQ(settings.Loop, 0);
}

// Values that would break the main window, the 3D view or the time range are refused (the
// value before stays) or clamped into their range.
TEST_F(SettingsGroupsTest, OutOfRangeValuesReadAreRefusedOrClamped) {
    struct Case {
        const char* line;
        std::string expected;  // the block line written afterwards
    };
    // Zero and negative extents are refused, so the loaded 801 or 601 stays, while 1 is the
    // smallest width accepted. Ratios are clamped to 0 through 1, which turns inf into 1, but nan
    // has no place in that order and is refused.
    const std::vector<Case> project = {
        {"Width 0", "Width 801"},           {"Width -5", "Width 801"},
        {"Height -2147483648", "Height 601"}, {"Width 1", "Width 1"},
        {"ViewWidth nan", "ViewWidth 0.600000"}, {"ViewWidth inf", "ViewWidth 1.000000"},
        {"ViewWidth 2.5", "ViewWidth 1.000000"}, {"ViewHeight -0.5", "ViewHeight 0.000000"},
    };
    for (const Case& c : project) {
        MainWindowGeometry() = WindowGeometry{};
        ProjectGroup group;
        ReadBlockInto(ItemBlock("Project", {c.line}), group);
        // The leading tab and the line end make this a whole-line match; without them Width 1
        // would also be found inside ViewWidth 1.000000.
        EXPECT_NE(WrittenBlock(group).find("\t" + c.expected + "\r\n"), std::string::npos) << c.line;
        EXPECT_FALSE(std::isnan(MainWindowGeometry().viewRatio)) << c.line;
    }
    // Unlike a view ratio, an infinite grid spacing is refused, and finite positive spacings are
    // clamped to 0.001 through 1000000. GridSpaces is clamped to 1000 even for 4000000000, which
    // does not fit a signed 32-bit integer, while -1 leaves the 5.
    const std::vector<Case> view = {
        {"GridSpacing 0", "GridSpacing 1.000000"},        {"GridSpacing -2", "GridSpacing 1.000000"},
        {"GridSpacing nan", "GridSpacing 1.000000"},      {"GridSpacing inf", "GridSpacing 1.000000"},
        {"GridSpacing 1e-9", "GridSpacing 0.001000"},     {"GridSpacing 1e300", "GridSpacing 1000000.000000"},
        {"GridSpaces 4000000000", "GridSpaces 1000"},     {"GridSpaces -1", "GridSpaces 5"},
        {"AlternateAlpha 1000", "AlternateAlpha 255"},    {"AlternateAlpha 255", "AlternateAlpha 255"},
    };
    for (const Case& c : view) {
        ViewOptionsGroup group;
        ReadBlockInto(ItemBlock("3DView", {c.line}), group);
        EXPECT_NE(WrittenBlock(group).find("\t" + c.expected + "\r\n"), std::string::npos) << c.line;
    }
}

TEST_F(SettingsGroupsTest, TheTimeRangeRefusesNonNumbersAndStaysInOrder) {
    struct Case {
        std::vector<std::string> lines;
        double start, stop;
    };
    // Start 10 lies past the default stop of 5 but is still kept, in either order of the two
    // lines. With Stop 4 after it both ends become 4, and Stop -3 alone pulls the default start of
    // 0 down to -3.
    const std::vector<Case> cases = {
        {{"Start nan", "Stop inf"}, 0.0, 5.0},
        {{"Start -inf", "Stop nan"}, 0.0, 5.0},
        {{"Start 10", "Stop 20"}, 10.0, 20.0},  // a later range than the default one
        {{"Stop 20", "Start 10"}, 10.0, 20.0},
        {{"Start 10", "Stop 4"}, 4.0, 4.0},     // the later end wins
        {{"Stop -3"}, -3.0, -3.0},
    };
    for (const Case& c : cases) {
        SimulationSettings settings;
        std::string block = "AddItem Simulation\r\n{\r\n";
        for (const std::string& line : c.lines) block += "\t" + line + "\r\n";
        ReadBlockInto(block + "}\r\n", settings);
        EXPECT_EQ(settings.Start(), c.start) << c.lines[0];
        EXPECT_EQ(settings.Stop(), c.stop) << c.lines[0];
    }

    // The sheet's rows write the values directly; the update after the edit restores the order.
    SimulationSettings settings;
    *settings.StartField() = 7.0;
    // The row names the end that was edited, so Update keeps that one and moves the other: a start
    // of 7 lifts the stop to 7.
    EXPECT_EQ(settings.Update(0.0, SimulationRow::Start), ChangeFlag::SimulationSettings);
    EXPECT_EQ(settings.Stop(), 7.0) << "the stop follows the start";
    *settings.StopField() = 2.0;
    settings.Update(0.0, SimulationRow::Stop);
    EXPECT_EQ(settings.Start(), 2.0) << "the start follows the stop";
    EXPECT_FALSE(settings.SetStart(NAN));
    EXPECT_FALSE(settings.SetStop(INFINITY));
    EXPECT_EQ(settings.Start(), 2.0);
    EXPECT_EQ(settings.Stop(), 2.0);
}

TEST_F(SettingsGroupsTest, TheViewGroupPublishesItsGridSpacingAtConstructionAndEveryUpdate) {
    SetGridSpacing(7.0);
    ViewOptionsGroup view;
    EXPECT_EQ(GridSpacing(), 1.0);
    // Setting the field publishes nothing, and the read replaces this 2 by 3, so the module-wide
    // spacing goes straight from 1 to 3.
    view.grid.spacing = 2.0;
    ReadBlockInto(ItemBlock("3DView", {"GridSpacing 3"}), view);
    EXPECT_EQ(GridSpacing(), 1.0) << "read values take effect at the update that follows a load";
    EXPECT_EQ(view.Update(0.0, 1), ChangeFlag::Tree);
    EXPECT_EQ(GridSpacing(), 3.0);
}

TEST_F(SettingsGroupsTest, WindowExtentsSetTheFarEdgeFromTheNearOne) {
    WindowGeometry window;
    window.rectangle = {100, 900, 50, 650};
    EXPECT_TRUE(window.SetWidth(640));
    EXPECT_TRUE(window.SetHeight(480));
    // Both edges count, so right is 100 + 640 - 1 = 739 and bottom is 50 + 480 - 1 = 529.
    EXPECT_EQ(window.rectangle, (Rect{100, 739, 50, 529}));
    // From a left edge of 100 the right one would come to 2147483746, beyond the largest signed
    // 32-bit value of 2147483647, so the call leaves the rectangle as it was.
    EXPECT_FALSE(window.SetWidth(2147483647)) << "the edge would be past the last coordinate";
    EXPECT_EQ(window.rectangle.right, 739);
}

}  // namespace
