#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "ControllerFixtures.h"
#include "DrawnList.h"
#include "ForceItemCases.h"
#include "engine/ForcePlacement.h"
#include "engine/ItemFrame.h"
#include "engine/ObjectShape.h"
#include "foundation/String.h"
#include "project/Assembler.h"
#include "project/Drag.h"
#include "project/Flocking.h"
#include "project/ForceField.h"
#include "project/PlacementBinders.h"
#include "project/Wind.h"
#include "view3d/DragBinder.h"
#include "view3d/IconDrawables.h"
#include "view3d/MarkerDrawable.h"
#include "view3d/ShapeDrawables.h"

namespace {

class ForceItemDetailsTest : public ::testing::Test {
protected:
    ControllerWorld world;
};

// The fan stands still until the first update, then turns by the forward and swirl strengths
// together, never more than 30 degrees a drawing either way.
TEST_F(ForceItemDetailsTest, TheWindsFanFollowsItsStrengthsWithinThirtyDegrees) {
    Wind wind;
    EXPECT_EQ(wind.FanStep(), 0.0);
    const struct {
        double forward, swirl, step;
    } cases[] = {{5.0, 0.0, 5.0}, {50.0, 0.0, 30.0}, {-20.0, -15.0, -30.0}, {2.0, -3.5, -1.5}};
    for (const auto& c : cases) {
        wind.ForwardStrength.value = c.forward;
        wind.SwirlStrength.value = c.swirl;
        wind.Update(0.0, WindRow::Name);
        EXPECT_EQ(wind.FanStep(), c.step) << c.forward << " + " << c.swirl;
    }
    DrawnList drawn;
    ASSERT_EQ(drawn.Draw(wind), 2);
    EXPECT_NE(drawn.At<CrossIconDrawable>(0), nullptr);
    EXPECT_NE(drawn.At<WindIconDrawable>(1), nullptr);
}

// A placed force picks at its own origin whether or not its shape is on.
TEST_F(ForceItemDetailsTest, PlacedForcesPickAtTheirOrigin) {
    Wind wind;
    ForceField field;
    Flocking flocking;
    const Vec3 start{-10, 0, 0}, end{10, 0, 0};
    for (ControllerItemBase* item : std::initializer_list<ControllerItemBase*>{&wind, &field, &flocking}) {
        item->Update(0.0, 0);
        double distance = 1e9;
        EXPECT_TRUE(item->HitTest(start, end, distance)) << item->TypeName();
    }
    wind.Position.SetValues(0.0, 5.0, 0.0);
    wind.Update(0.0, 0);
    double distance = 1e9;
    EXPECT_FALSE(wind.HitTest(start, end, distance)) << "moved away";
}

// A placed force's own Position rows drag its position with steps of the grid, and its
// Orientation rows its angles; the flocking goal has no Orientation, so the rows after its Z
// (its bounding shape's switch and parent) drag nothing.
TEST_F(ForceItemDetailsTest, PlacedForcesDragTheirOwnPlacement) {
    Wind wind;
    ForceField field;
    Flocking flocking;
    const struct {
        ControllerItemBase* item;
        ForcePlacement* placement;
        int32_t position;
        bool oriented;
    } cases[] = {{&wind, &wind, WindRow::Position, true},
                 {&field, &field, ForceFieldRow::Position, true},
                 {&flocking, &flocking, FlockingRow::Position, false}};
    SetGridSpacing(10.0);
    for (const auto& c : cases) {
        const char* type = c.item->TypeName();
        EXPECT_EQ(c.item->BeginViewDrag(0, c.position - 1), nullptr) << type << ": the parent row";
        DragBinder* position = c.item->BeginViewDrag(0, c.position);
        ASSERT_NE(position, nullptr) << type;
        EXPECT_EQ(position->X, &c.placement->Position.X.value) << type;
        EXPECT_EQ(position->locks, 0u) << type;
        EXPECT_DOUBLE_EQ(position->step, 0.1) << type;
        EXPECT_EQ(c.item->BeginViewDrag(0, c.position + 2)->locks, kLockX | kLockZ) << type;
        DragBinder* orientation = c.item->BeginViewDrag(0, c.position + 4);
        DragBinder* bank = c.item->BeginViewDrag(0, c.position + 7);
        if (!c.oriented) {
            EXPECT_EQ(orientation, nullptr) << type;
            EXPECT_EQ(c.item->BeginViewDrag(0, c.position + 5), nullptr) << type;
            continue;
        }
        ASSERT_NE(orientation, nullptr) << type;
        EXPECT_EQ(orientation->X, &c.placement->Orientation.X.value) << type;
        EXPECT_EQ(orientation->step, PlacementBinders::kAngleStep) << type;
        ASSERT_NE(bank, nullptr) << type;
        EXPECT_EQ(bank->locks, kLockX | kLockY) << type;
    }
}

// A placed force's parent is written right after the head, before its position, and read
// back as the registry's item of that name.
TEST_F(ForceItemDetailsTest, PlacedForcesWriteAndReadTheirParent) {
    for (const ForceItemCase& c : ForceItemCases()) {
        if (!c.placedOf) continue;
        std::unique_ptr<PropertyGroup> item = c.make();
        ForcePlacement& placement = *c.placedOf(*item);
        placement.AdoptParentItem(world.simulation.layoutItems.AcquireByName("Carrier"));
        ASSERT_NE(placement.ParentItem(), nullptr) << c.typeName;
        const std::string bytes = ItemBytes(*item);
        EXPECT_NE(bytes.find("\r\nActive 1\r\nParentItem Carrier\r\nPosition \r\n"), std::string::npos) << bytes;

        std::unique_ptr<PropertyGroup> read = c.make();
        ReadInto(*read, bytes);
        EXPECT_EQ(c.placedOf(*read)->ParentItem(), placement.ParentItem()) << c.typeName;
        EXPECT_EQ(ItemBytes(*read), bytes) << c.typeName;
    }
}

// The marker follows the field's shape; a word of the file that names no shape reads as a point.
TEST_F(ForceItemDetailsTest, TheForceFieldsMarkerAndWordFollowItsShape) {
    ForceField field;
    field.fieldShapeChoice = 2;
    EXPECT_EQ(field.Update(0.0, ForceFieldRow::FieldShape), 272u);
    EXPECT_EQ(field.FieldShape, ForceFieldShape::Plane);
    DrawnList plane;
    ASSERT_EQ(plane.Draw(field), 2);
    EXPECT_NE(plane.At<PlaneMarkerDrawable>(1), nullptr);

    const std::string bytes = ItemBytes(field);
    EXPECT_NE(bytes.find("\r\nFieldShape Plane\r\n"), std::string::npos);
    EXPECT_EQ(ReadItem<ForceField>(bytes)->fieldShapeChoice, 2);
    for (const char* word : {"Line", "Plane", "Plain", ""}) {
        std::string edited = bytes;
        edited.replace(edited.find("FieldShape Plane"), 16, std::string("FieldShape ") + word);
        std::unique_ptr<ForceField> read = ReadItem<ForceField>(edited);
        const ForceFieldShape expected = std::string(word) == "Line"    ? ForceFieldShape::Line
                                         : std::string(word) == "Plane" ? ForceFieldShape::Plane
                                                                        : ForceFieldShape::Point;
        EXPECT_EQ(read->FieldShape, expected) << word;
        DrawnList drawn;
        ASSERT_EQ(drawn.Draw(*read), 2) << word;
        if (expected == ForceFieldShape::Point) {
            EXPECT_NE(drawn.At<PointMarkerDrawable>(1), nullptr) << word;
        }
        if (expected == ForceFieldShape::Line) {
            EXPECT_NE(drawn.At<LineMarkerDrawable>(1), nullptr) << word;
        }
    }
}

// An object-shaped bounding shape shows its triangles right after the block is read, in the
// place of the written item's view.
TEST_F(ForceItemDetailsTest, AnObjectShapeIsShownRightAfterReading) {
    for (const ForceItemCase& c : ForceItemCases()) {
        if (!c.switchShape) continue;  // a target source, not a bounding shape
        std::unique_ptr<PropertyGroup> item = c.make();
        auto& frame = static_cast<ItemFrame&>(c.shapeOf(*item));
        c.switchShape(*item, true);
        frame.shape.SetType(ShapeType::Object);
        ASSERT_TRUE(frame.LoadShapeObject(world.cubePath.c_str(), world.simulation.geometryCache)) << c.typeName;
        std::unique_ptr<PropertyGroup> read = c.make();
        ReadInto(*read, ItemBytes(*item));
        DrawnList written, drawn;
        const int32_t count = written.Draw(*item);
        ASSERT_EQ(drawn.Draw(*read), count) << c.typeName;
        int32_t meshes = 0;
        for (int32_t i = 0; i < count; ++i) {
            auto* mesh = drawn.At<MeshShapeDrawable>(i);
            if (mesh == nullptr) continue;
            ++meshes;
            EXPECT_NE(mesh->mesh, nullptr) << c.typeName;
            EXPECT_EQ(mesh->mode, MeshMode::Flat) << c.typeName;
        }
        EXPECT_EQ(meshes, 1) << c.typeName;
    }
}

// The goal ball alone while unselected; the goal spheres, scaled by the radii at the goal,
// while selected; the radius rows drag the inner radius with the primary button and the
// outer one with the middle button.
TEST_F(ForceItemDetailsTest, FlockingShowsAndDragsItsGoalSpheres) {
    Flocking flocking;
    flocking.MinGoalRadius.value = 0.5;
    flocking.MaxGoalRadius.value = 2.0;
    flocking.Position.SetValues(1.0, 2.0, 3.0);
    flocking.Update(0.0, FlockingRow::MaxGoalRadius);
    DrawnList unselected;
    ASSERT_EQ(unselected.Draw(flocking), 1);
    EXPECT_NE(unselected.At<PointMarkerDrawable>(0), nullptr);
    flocking.SetSelected(true);
    DrawnList selected;
    ASSERT_EQ(selected.Draw(flocking), 3);
    EXPECT_EQ(selected.At<SphereShapeDrawable>(2)->matrix, &flocking.OuterSphereMatrix());
    EXPECT_EQ(flocking.OuterSphereMatrix().m[1][1], 2.0);
    EXPECT_EQ(flocking.InnerSphereMatrix().m[0][0], 0.5);
    EXPECT_EQ(flocking.OuterSphereMatrix().m[3][2], 3.0);

    SetGridSpacing(2.0);
    DragBinder* radii = flocking.BeginViewDrag(0, FlockingRow::MaxGoalRadius);
    ASSERT_NE(radii, nullptr);
    EXPECT_EQ(radii, flocking.BeginViewDrag(0, FlockingRow::MinGoalRadius));
    radii->Apply(static_cast<uint32_t>(DragButtons::Middle), 10, 0, nullptr);
    EXPECT_DOUBLE_EQ(flocking.MaxGoalRadius.value, 2.2);
    EXPECT_EQ(flocking.MinGoalRadius.value, 0.5);
    radii->Apply(static_cast<uint32_t>(DragButtons::Primary), -10, 0, nullptr);
    EXPECT_DOUBLE_EQ(flocking.MinGoalRadius.value, 0.3);
    flocking.Update(0.0, FlockingRow::MaxGoalRadius);
    EXPECT_DOUBLE_EQ(flocking.OuterSphereMatrix().m[2][2], 2.2);
}

// A count read from the file is taken by the sheet and the action; a negative one is refused
// and a larger one than the action draws is kept to the largest.
TEST_F(ForceItemDetailsTest, TheAssemblersTargetCountIsReadWithinItsRange) {
    Assembler assembler;
    const std::string bytes = ItemBytes(assembler);
    const struct {
        const char* line;
        uint32_t count;
    } cases[] = {{"500", 500},
                 {"-5", 1000},
                 {"4294967295", AssemblerAction::kMaxTargetCount},
                 {"1e30", AssemblerAction::kMaxTargetCount},
                 {"many", 1000}};
    for (const auto& c : cases) {
        std::string edited = bytes;
        edited.replace(edited.find("TargetCount 1000"), 16, std::string("TargetCount ") + c.line);
        std::unique_ptr<Assembler> read = ReadItem<Assembler>(edited);
        EXPECT_EQ(read->TargetCount, c.count) << c.line;
        EXPECT_EQ(read->pendingTargetCount, c.count) << c.line;
    }
    assembler.pendingTargetCount = 50;
    EXPECT_EQ(assembler.Update(0.0, AssemblerRow::TargetCount), 0u);
    EXPECT_EQ(assembler.targets.size(), 50u);
    EXPECT_NE(ItemBytes(assembler).find("\r\nTargetCount 50\r\n"), std::string::npos);
}

// The source's shape by type: an object's faces right after reading, a bitmap without an
// image shows only the cross.
TEST_F(ForceItemDetailsTest, TheAssemblerShowsItsSourceByType) {
    Assembler assembler;
    DrawnList sphere;
    ASSERT_EQ(sphere.Draw(assembler), 2);
    EXPECT_NE(sphere.At<SphereShapeDrawable>(1), nullptr);
    assembler.Target.type = SourceType::ObjectFaces;
    ASSERT_TRUE(assembler.Target.LoadFile(world.cubePath.c_str(), world.simulation.geometryCache));
    std::unique_ptr<Assembler> read = ReadItem<Assembler>(ItemBytes(assembler));
    DrawnList faces;
    ASSERT_EQ(faces.Draw(*read), 2);
    ASSERT_NE(faces.At<MeshShapeDrawable>(1), nullptr);
    EXPECT_NE(faces.At<MeshShapeDrawable>(1)->mesh, nullptr);
    std::unique_ptr<ProjectItem> copy = read->Clone();
    DrawnList copied;
    ASSERT_EQ(copied.Draw(*copy), 2);
    EXPECT_NE(copied.At<MeshShapeDrawable>(1)->mesh, nullptr) << "a copy shows its source at once";

    assembler.Target.type = SourceType::Bitmap;
    assembler.Update(0.0, AssemblerRow::Target);
    DrawnList bitmap;
    EXPECT_EQ(bitmap.Draw(assembler), 1);
    assembler.ReleaseDrawResources();  // no texture was made: nothing to give back
}

// Each item's lines of a version-1 project set its values; others are passed over.
TEST_F(ForceItemDetailsTest, Version1RowsSetTheItemsValues) {
    Drag drag;
    Wind wind;
    ForceField field;
    Flocking flocking;
    const struct {
        ControllerItemBase* item;
        const char* keyword;
        const char* value;
        std::function<bool()> set;
    } cases[] = {
        {&drag, "Strength", "0.25", [&] { return drag.Strength.value == 0.25; }},
        {&wind, "Position", "(1 2 3)", [&] { return wind.Position.Values() == Vec3{1, 2, 3}; }},
        {&wind, "Rotation", "(0.5 0 -1)", [&] { return wind.Orientation.Values() == Vec3{0.5, 0, -1}; }},
        {&wind, "FowardStrength", "7.5", [&] { return wind.ForwardStrength.value == 7.5; }},
        {&wind, "InwardStrength", "1.5", [&] { return wind.InwardStrength.value == 1.5; }},
        {&wind, "SwirlStrength", "-2", [&] { return wind.SwirlStrength.value == -2.0; }},
        {&wind, "Turbulence", "0.125", [&] { return wind.Turbulence.value == 0.125; }},
        {&field, "Strength", "3", [&] { return field.Strength.value == 3.0; }},
        {&field, "Position", "(4 5 6)", [&] { return field.Position.Values() == Vec3{4, 5, 6}; }},
        {&flocking, "Position", "(0 1 0)", [&] { return flocking.Position.Values() == Vec3{0, 1, 0}; }},
        {&flocking, "FalloffPercentage", "0.5", [&] { return flocking.FalloffPercentage.value == 0.5; }},
        {&flocking, "Strength", "1 4", [&] { return flocking.MinAcceleration.value == 1 && flocking.MaxAcceleration.value == 4; }},
        {&flocking, "GoalRadius", "0.5 2", [&] { return flocking.MinGoalRadius.value == 0.5 && flocking.MaxGoalRadius.value == 2; }},
        {&flocking, "CutoffSpeed", "3 6", [&] { return flocking.MinCutoffSpeed.value == 3 && flocking.MaxCutoffSpeed.value == 6; }},
        {&flocking, "Divergence", "0.25", [&] { return flocking.MaxDivergence.value == 0.25; }},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(c.item->ImportVersion1Row(c.keyword, c.value)) << c.item->TypeName() << " " << c.keyword;
        EXPECT_TRUE(c.set()) << c.item->TypeName() << " " << c.keyword;
    }
    for (ControllerItemBase* item : std::initializer_list<ControllerItemBase*>{&drag, &wind, &field, &flocking})
        EXPECT_FALSE(item->ImportVersion1Row("ParentLWItem", "Null")) << item->TypeName();
    EXPECT_FALSE(drag.ImportVersion1Row("ForwardStrength", "1")) << "the file's own spelling only";
}

}  // namespace
