#pragma once

#include <cstdint>
#include <functional>

#include "ViewTestSupport.h"
#include "document/PropertyGroup.h"
#include "document/ViewContext.h"
#include "engine/CurrentSimulation.h"
#include "engine/Simulation.h"
#include "view3d/ViewCamera.h"

// A top view of the current Simulation's items on the stand-in's offscreen OpenGL: 8 pixels a
// unit, the world origin at view pixel (31, 24), x to the right and z upwards, on a black
// background.
class TopViewTest : public ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        SetCurrentSimulation(&simulation);
        top.type = ProjectionType::Orthographic;
        top.direction = ViewDirection::Top;
        top.SetPose({1.0 / 16, 0, 1.0 / 16}, Quaternion{}, 10.0 / 3.0);
        view->SetCamera(&top);
        view->backgroundColour = 0;
    }
    void TearDown() override {
        view->SetCamera(nullptr);
        SetCurrentSimulation(nullptr);
        ViewTest::TearDown();
    }

    // Renders what the item's Draw appended; the count it returned.
    int32_t Render(PropertyGroup& item) {
        view->RemoveAllDrawables();
        ViewContext context;
        context.drawables = &view->drawables;
        const int32_t count = item.Draw(context);
        RenderView();
        return count;
    }
    // The view's pixels within (x0..x1, y0..y1) that pass the test.
    int32_t Count(int32_t x0, int32_t x1, int32_t y0, int32_t y1, const std::function<bool(uint32_t)>& test) {
        int32_t count = 0;
        for (int32_t y = y0; y <= y1; ++y)
            for (int32_t x = x0; x <= x1; ++x) count += test(ViewPixel(x, y)) ? 1 : 0;
        return count;
    }

    ViewCamera top;
    Simulation simulation;
};
