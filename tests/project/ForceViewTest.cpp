#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "TopViewTest.h"
#include "document/ViewContext.h"
#include "engine/CurrentSimulation.h"
#include "engine/Simulation.h"
#include "project/Assembler.h"
#include "project/Drag.h"
#include "project/Flocking.h"
#include "project/ForceField.h"
#include "project/ParticleField.h"
#include "project/Wind.h"
#include "view3d/ViewCamera.h"

namespace {

class ForceViewTest : public TopViewTest {};

bool Blue(uint32_t pixel) { return (pixel & 0xFF) > 0 && (pixel >> 16) == 0; }
bool Lit(uint32_t pixel) { return pixel != 0; }

// Each item's box shape of side 2 around (-2, -1) — a bounding shape switched on, or the
// Assembler's target — is drawn in the shape colour there and nowhere right of it.
TEST_F(ForceViewTest, EachItemDrawsItsBoxWhereItIs) {
    Drag drag;
    Wind wind;
    ForceField field;
    ParticleField particleField;
    Flocking flocking;
    Assembler assembler;
    const struct {
        ControllerItemBase* item;
        ItemPlacement* shape;
        Parameter* used;
        int32_t shapeTypeRow;
    } cases[] = {
        {&drag, &drag.BoundingShape, &drag.BoundingShapeUsage, DragRow::ShapeType},
        {&wind, &wind.BoundingShape, &wind.UseBoundingShape, WindRow::ShapeType},
        {&field, &field.BoundingShape, &field.BoundingShapeUsage, ForceFieldRow::ShapeType},
        {&particleField, &particleField.BoundingShape, &particleField.UseBoundingShape, ParticleFieldRow::ShapeType},
        {&flocking, &flocking.BoundingShape, &flocking.BoundingShapeUsage, FlockingRow::ShapeType},
        {&assembler, &assembler.Target, nullptr, AssemblerRow::Target},
    };
    for (const auto& c : cases) {
        if (c.used != nullptr) {
            c.used->value = 1.0;
            static_cast<ItemFrame&>(*c.shape).shape.SetType(ShapeType::Box);
        } else {
            assembler.Target.type = SourceType::BoxSurface;
        }
        c.shape->Position.SetValues(-2.0, 0.0, -1.0);
        c.item->Update(0.0, c.shapeTypeRow);
        EXPECT_GT(Render(*c.item), 0) << c.item->TypeName();
        EXPECT_GT(Count(9, 21, 26, 38, Blue), 100) << c.item->TypeName();
        EXPECT_EQ(Count(40, kWidth - 1, 0, kHeight - 1, Blue), 0) << c.item->TypeName();
    }
}

// The Drag and the Particle Field show nothing while their shape is off; the placed forces
// show their icons at their origin.
TEST_F(ForceViewTest, IconsShowAtThePlacedOriginAndShapeOnlyItemsStayHidden) {
    Drag drag;
    ParticleField particleField;
    EXPECT_EQ(Render(drag), 0);
    EXPECT_EQ(Render(particleField), 0);
    EXPECT_EQ(Count(0, kWidth - 1, 0, kHeight - 1, Lit), 0);

    Wind wind;
    ForceField field;
    Flocking flocking;
    for (ControllerItemBase* item : std::initializer_list<ControllerItemBase*>{&wind, &field, &flocking}) {
        dynamic_cast<ForcePlacement*>(dynamic_cast<ParticleAction*>(item))->Position.SetValues(2.0, 0.0, 0.0);
        item->Update(0.0, 0);
        EXPECT_GT(Render(*item), 0) << item->TypeName();
        EXPECT_GT(Count(44, 52, 20, 28, Lit), 0) << "at x = 2: " << item->TypeName();
        EXPECT_EQ(Count(0, 30, 0, kHeight - 1, Lit), 0) << item->TypeName();
    }
}

// Selecting the Flocking item adds its goal spheres around the goal.
TEST_F(ForceViewTest, FlockingShowsItsGoalSpheresWhileSelected) {
    Flocking flocking;
    flocking.MaxGoalRadius.value = 2.0;
    flocking.Update(0.0, FlockingRow::MaxGoalRadius);
    ASSERT_EQ(Render(flocking), 1);
    const int32_t far = Count(0, 18, 0, kHeight - 1, Lit);
    flocking.SetSelected(true);
    ASSERT_EQ(Render(flocking), 3);
    EXPECT_EQ(far, 0);
    EXPECT_GT(Count(14, 22, 16, 32, Lit), 0) << "the outer sphere reaches 2 units left of the goal";
}

// A plane marker covers more of the view than a point marker.
TEST_F(ForceViewTest, TheForceFieldsMarkerFollowsItsShape) {
    ForceField field;
    field.Orientation.SetValues(0.0, 1.5707963267949, 0.0);  // the plane faces up the view's depth
    field.Update(0.0, 0);
    ASSERT_EQ(Render(field), 2);
    const int32_t point = Count(0, kWidth - 1, 0, kHeight - 1, Lit);
    field.fieldShapeChoice = 2;
    field.Update(0.0, ForceFieldRow::FieldShape);
    ASSERT_EQ(Render(field), 2);
    EXPECT_GT(Count(0, kWidth - 1, 0, kHeight - 1, Lit), point);
}

}  // namespace
