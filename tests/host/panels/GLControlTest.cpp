#include <GL/gl.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

#include "PanelTestSupport.h"
#include "platform/NativeControl.h"
#include "platform/PanelInput.h"

namespace {

// What the plug-in's render saw, and the colour it clears to.
struct Render {
    float red = 0, green = 0, blue = 0;
    GLint viewport[4] = {};
    int calls = 0;
    int events = 0;
};

int32_t ClearTo(NativeControl*, void* data, ControlDrawMode) {
    auto* render = static_cast<Render*>(data);
    ++render->calls;
    glGetIntegerv(GL_VIEWPORT, render->viewport);
    glClearColor(render->red, render->green, render->blue, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    return 1;
}

int32_t PaintOnEvent(NativeControl* control, void* data) {
    ++static_cast<Render*>(data)->events;
    return ClearTo(control, data, ControlDrawMode::Normal);
}

class GLControlTest : public PanelTest {
protected:
    NativeControl* AddGL(NativePanel* panel, int32_t width, int32_t height, Render& render) {
        NativeControlDescriptor descriptor{ControlKind::DrawingArea, width, height, nullptr};
        NativeControl* control = host->addControl(panel, kOpenGLControlType, &descriptor, "");
        EXPECT_NE(control, nullptr);
        NativeValue value{};
        value.userData = &render;
        control->functions->set(control, ControlTag::UserData, &value);
        value.drawCallback = ClearTo;
        control->functions->set(control, ControlTag::DrawCallback, &value);
        value.eventCallback = PaintOnEvent;
        control->functions->set(control, ControlTag::EventCallback, &value);
        return control;
    }
};

TEST_F(GLControlTest, EachControlRendersAtItsHotSizeIntoItsHotArea) {
    NativePanel* panel = OpenPanel(200, 100, 0);
    Render red{1, 0, 0}, blue{0, 0, 1};
    NativeControl* left = AddGL(panel, 30, 20, red);  // hot 12,5 30x20
    NativeControl* right = AddGL(panel, 50, 40, blue);
    NativeValue x{};
    x.type = NativeValueType::Integer;
    x.integer = 100;
    right->functions->set(right, ControlTag::X, &x);  // hot 112,5 50x40
    left->functions->draw(left, ControlDrawMode::Normal);
    right->functions->draw(right, ControlDrawMode::Refresh);
    EXPECT_EQ((std::vector<GLint>(red.viewport, red.viewport + 4)), (std::vector<GLint>{0, 0, 30, 20}));
    EXPECT_EQ((std::vector<GLint>(blue.viewport, blue.viewport + 4)), (std::vector<GLint>{0, 0, 50, 40}));
    struct Case {
        int32_t x, y;
        uint32_t colour;
    } cases[] = {{12, 5, 0xFF0000}, {41, 24, 0xFF0000}, {42, 24, PaletteColour(kPaletteLightEdge)}, {43, 24, kBackground}, {12, 26, kBackground},
                 {112, 5, 0x0000FF}, {161, 44, 0x0000FF}, {11, 4, PaletteColour(kPaletteDarkEdge)}};
    for (const Case& c : cases) EXPECT_EQ(Pixel(panel, c.x, c.y), c.colour) << c.x << "," << c.y;
}

// The plug-in calls OpenGL outside any render: picking, display lists and textures need a
// current context at all times, also after the buffer it drew into last has gone.
TEST_F(GLControlTest, ContextStaysCurrentOutsideRendersAndAfterTheirBuffersGo) {
    ASSERT_NE(glGetString(GL_RENDERER), nullptr);
    GLuint list = glGenLists(1);
    EXPECT_NE(list, 0u);
    NativePanel* panel = OpenPanel(100, 100, 0);
    Render render{0, 1, 0};
    NativeControl* control = AddGL(panel, 16, 16, render);
    control->functions->draw(control, ControlDrawMode::Normal);
    host->destroy(panel);
    EXPECT_NE(glGetString(GL_RENDERER), nullptr);
    EXPECT_TRUE(glIsList(list));
    glClear(GL_COLOR_BUFFER_BIT);  // goes to the spare buffer, not the freed one
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// The 3D view builds its projection with GLU and reads it back to pick: GLU's calls must
// reach the same context.
TEST_F(GLControlTest, GluReachesTheOffscreenContext) {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(90.0, 1.0, 1.0, 10.0);
    GLdouble matrix[16];
    glGetDoublev(GL_PROJECTION_MATRIX, matrix);
    EXPECT_NEAR(matrix[0], 1.0, 1e-6);  // Mesa keeps matrices in single precision
    EXPECT_NEAR(matrix[10], -11.0 / 9.0, 1e-6);
    glLoadIdentity();
}

TEST_F(GLControlTest, PrimaryPressRendersThroughTheEventCallback) {
    NativePanel* panel = OpenPanel(100, 100);
    Render render{1, 1, 0};
    AddGL(panel, 20, 20, render);  // hot 12,5 20x20
    Handle(panel);
    log.lines.clear();
    service->QueueInput({PanelEventKind::Press, 15, 10, kMouseSecondary});
    service->QueueInput({PanelEventKind::Press, 15, 10, kMousePrimary});
    Handle(panel);
    EXPECT_EQ(render.events, 1);
    EXPECT_EQ(Pixel(panel, 20, 10), 0xFFFF00u);
    // The panel's own callbacks see both presses: the 3D view takes its mouse from them.
    EXPECT_EQ(log.lines, (std::vector<std::string>{"button 192 15,10", "button 224 15,10"}));
}

TEST_F(GLControlTest, EmptyOrClosedAreasAreNotRendered) {
    NativePanel* panel = OpenPanel(100, 100, 0);
    Render render;
    NativeControl* empty = AddGL(panel, 0, 10, render);
    empty->functions->draw(empty, ControlDrawMode::Normal);
    NativeControl* later = AddGL(panel, 10, 10, render);
    host->close(panel);
    later->functions->draw(later, ControlDrawMode::Normal);
    EXPECT_EQ(render.calls, 0);
}

}  // namespace
