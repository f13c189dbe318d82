/*
 * Renders single action items through the top view fixture and judges them by the number of
 * drawables and by the pixels they leave. Items with a shape are moved to x = 2, drawn, switched
 * off and drawn again; shaders and mimics must leave the picture dark from the start. Fields are
 * set directly, so the factories call Update with the matching row before the item is rendered.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "TopViewTest.h"
#include "document/ViewContext.h"
#include "engine/CurrentSimulation.h"
#include "engine/Simulation.h"
#include "project/Collision.h"
#include "project/DeathWish.h"
#include "project/Hair.h"
#include "project/Mimic.h"
#include "project/Shader.h"
#include "project/Spawner.h"
#include "view3d/ViewCamera.h"

namespace {

class ActionViewTest : public TopViewTest {};

// True when the low byte is not zero and the upper sixteen bits are. Bits 8 to 15 are ignored, so
// 0x0000FF passes and 0xFFFFFF does not.
bool Blue(uint32_t pixel) { return (pixel & 0xFF) > 0 && (pixel >> 16) == 0; }
bool Lit(uint32_t pixel) { return pixel != 0; }

// Each kind with a box of side 2 around (2, 0) where it shows one: columns 39 to 55, rows 16
// to 32; nothing of it left of column 30.
TEST_F(ActionViewTest, EachKindShowsItsShapeWhereItIs) {
    const struct {
        const char* name;
        std::function<std::unique_ptr<ProjectItem>()> make;
        // Number of drawables that Render must report while the item is active.
        int32_t drawn;
    } cases[] = {
        {"Hair", [] {
             auto hair = std::make_unique<FountainHair>();
             hair->Source.Position.SetValues(2.0, 0.0, 0.0);
             hair->Source.type = SourceType::BoxSurface;
             hair->Update(0.0, HairRow::Source);
             return std::unique_ptr<ProjectItem>(std::move(hair));
         }, 3},
        {"Spawner", [] {
             auto spawner = std::make_unique<FountainSpawner>();
             spawner->Source.Position.SetValues(2.0, 0.0, 0.0);
             spawner->Source.type = SourceType::BoxVolume;
             spawner->Update(0.0, SpawnerRow::Source);
             return std::unique_ptr<ProjectItem>(std::move(spawner));
         }, 3},
        {"Collision", [] {
             auto collision = std::make_unique<Collision>();
             collision->BoundingShape.shape.SetType(ShapeType::Box);
             collision->BoundingShape.Position.SetValues(2.0, 0.0, 0.0);
             collision->Update(0.0, CollisionRow::ShapeType);
             return std::unique_ptr<ProjectItem>(std::move(collision));
         }, 2},
        {"DeathWish", [] {
             auto death = std::make_unique<DeathWish>();
             // Of the four kinds here, this is the one whose factory also sets a usage value for
             // its shape.
             death->BoundingShapeUsage.value = 1.0;
             death->BoundingShape.shape.SetType(ShapeType::Box);
             death->BoundingShape.Position.SetValues(2.0, 0.0, 0.0);
             death->Update(0.0, DeathWishRow::BoundingShape);
             return std::unique_ptr<ProjectItem>(std::move(death));
         }, 1},
    };
    for (const auto& c : cases) {
        std::unique_ptr<ProjectItem> item = c.make();
        // An ASSERT, since the pixel counts below mean little if the item did not draw what was
        // expected.
        ASSERT_EQ(Render(*item), c.drawn) << c.name;
        // The window lies two pixels inside the box on each side and has 13 x 13 = 169 pixels, of
        // which more than 100 must be blue. That leaves room for edges and other lines.
        EXPECT_GT(Count(41, 53, 18, 30, Blue), 100) << c.name << ": the box around x = 2";
        // At 8 columns per unit, x = 0 falls on column 31. A shape that ignored its position would
        // cover about columns 23 to 39 and be counted here.
        EXPECT_EQ(Count(0, 29, 0, kHeight - 1, Lit), 0) << c.name;
        // A new item is active, so one toggle switches it off.
        item->ToggleActive(&simulation);
        EXPECT_EQ(Render(*item), 0) << c.name;
        EXPECT_EQ(Count(0, kWidth - 1, 0, kHeight - 1, Lit), 0) << c.name << " switched off";
    }
}

TEST_F(ActionViewTest, ShadersAndMimicsShowNothing) {
    Shader shader;
    EXPECT_EQ(Render(shader), 0);
    EXPECT_EQ(Count(0, kWidth - 1, 0, kHeight - 1, Lit), 0);
    Mimic mimic;
    EXPECT_EQ(Render(mimic), 0);
    EXPECT_EQ(Count(0, kWidth - 1, 0, kHeight - 1, Lit), 0);
}

}  // namespace
