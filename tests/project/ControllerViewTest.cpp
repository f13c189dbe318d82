/*
 * Renders a Gravity and a Fountain in a small top view and counts coloured pixels in rectangles to
 * see what was drawn and where. Each change to an item is followed by Update before the next
 * Render, and Render's result is checked along with the pixels.
 */
#include <gtest/gtest.h>

#include <functional>

#include "TopViewTest.h"
#include "document/ViewContext.h"
#include "engine/CurrentSimulation.h"
#include "engine/Simulation.h"
#include "project/Fountain.h"
#include "project/Gravity.h"
#include "view3d/ViewCamera.h"

namespace {

class ControllerViewTest : public TopViewTest {
protected:
    int32_t Lit() { return Count(0, kWidth - 1, 0, kHeight - 1, [](uint32_t p) { return p != 0; }); }
};

// Needs some blue and no bits above the low 16, so the arrow's grey (220, 220, 220) fails; green
// is not looked at.
bool Blue(uint32_t pixel) { return (pixel & 0xFF) > 0 && (pixel >> 16) == 0; }
bool Grey(uint32_t pixel) { return pixel == Rgb(220, 220, 220); }

TEST_F(ControllerViewTest, GravityShowsItsArrowAndItsShapeInTheShapeColour) {
    Gravity gravity;
    gravity.Direction.SetValues(0.0, 0.0, 0.0);  // along +z: up the top view
    gravity.Update(0.0, 0);
    ASSERT_EQ(Render(gravity), 1);
    EXPECT_GT(Count(29, 33, 10, 24, Grey), 0) << "the arrow above the origin";
    EXPECT_EQ(Count(0, kWidth - 1, 0, kHeight - 1, Blue), 0);

    // The shape appears only once its usage is 1, which takes Render's result from 1 to 2.
    gravity.BoundingShapeUsage.value = 1.0;
    gravity.BoundingShape.shape.SetType(ShapeType::Box);
    gravity.BoundingShape.Position.SetValues(-2.0, 0.0, -1.0);
    gravity.Update(0.0, GravityRow::ShapeType);
    ASSERT_EQ(Render(gravity), 2);
    // The box of side 2 around (-2, -1): columns 7 to 23, rows 24 to 40.
    EXPECT_GT(Count(9, 21, 26, 38, Blue), 100);
    // The box ends at column 23, so nothing blue may show from column 40 on.
    EXPECT_EQ(Count(40, kWidth - 1, 0, kHeight - 1, Blue), 0);

    gravity.ToggleActive(&simulation);
    EXPECT_EQ(Render(gravity), 0);
    EXPECT_EQ(Lit(), 0);
}

TEST_F(ControllerViewTest, FountainShowsItsSourceWhereItIs) {
    Fountain fountain;
    fountain.Source.Position.SetValues(2.0, 0.0, 0.0);
    fountain.Source.type = SourceType::BoxSurface;
    fountain.Update(0.0, FountainRow::Source);
    ASSERT_EQ(Render(fountain), 3);
    // At 8 pixels a unit, x = 2 lies 16 columns right of the origin, near column 48.
    EXPECT_GT(Count(41, 55, 16, 32, Blue), 100) << "the box around x = 2";
    EXPECT_GT(Count(44, 52, 20, 28, [](uint32_t p) { return p != 0 && !Blue(p); }), 0) << "the icons";
    EXPECT_EQ(Count(0, 20, 0, kHeight - 1, [](uint32_t p) { return p != 0; }), 0);
}

}  // namespace
