/*
 * Drives the main window over a real project document on a headless host. The fixture builds both
 * afresh for each test; the window takes its layout from the global MainWindowGeometry when
 * constructed, so a test that changes the geometry calls MakeWindow again. Input is fed in as host
 * events, and Settle then delivers the messages posted meanwhile. After that the tests read the
 * panes, the document, the recorded file requests and the message boxes. Answers to file requests
 * and boxes have to be in place before the click that asks for them.
 */
#include "shell/MainPanel.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "RecordingResponder.h"
#include "UiTestSupport.h"
#include "document/ChangeFlags.h"
#include "document/StatusPane.h"
#include "host/panels/GLOffscreen.h"
#include "host/panels/PanelPng.h"
#include "project/AbortFlag.h"
#include "project/Camera.h"
#include "project/ProjectDocument.h"
#include "project/SettingsGroups.h"
#include "project/WindowGeometry.h"
#include "shell/BrowserPane.h"
#include "shell/DigitGlyphs.h"
#include "shell/ProjectView3D.h"
#include "shell/PropertyPane.h"
#include "shell/TransportBar.h"
#include "shell/ViewPane.h"
#include "tests/formats/TempFolder.h"
#include "ui/Palette.h"
#include "ui/SliderThumb.h"
#include "view3d/GlyphList.h"
#include "view3d/ViewGlobals.h"

namespace {

namespace fs = std::filesystem;

// A press position and whether the splitter should be held right after it. The tables pair points
// on the edge of the sensitive strip with points one pixel outside it.
struct SplitterPress {
    Point at;
    bool held;
};

// The main window of 800 x 600 pixels over a new project, on the stand-in's headless panel,
// with a temporary current folder for the project files and message boxes answered by a
// responder. The window is open only once a test opens it.
class MainPanelTest : public UiTest {
protected:
    // The geometry is global, so it is put back to its defaults and given a known 800 x 600
    // rectangle before the window is constructed from it. The folder is changed first, so that
    // relative paths used from here on resolve inside the temporary one.
    void SetUp() override {
        UiTest::SetUp();
        previousFolder = fs::current_path();
        fs::current_path(folder.Root());
        MainWindowGeometry() = WindowGeometry{};
        MainWindowGeometry().rectangle = {0, 799, 0, 599};
        document = std::make_unique<ProjectDocument>();
        document->RefreshFromHost(host->Lookup());
        document->New();
        MakeWindow();
    }
    // The window goes before the document, because it was given a plain pointer to it. Glyph
    // lists, abort flag and geometry outlive the fixture and would leak into the next test. The
    // current folder is put back before the temporary folder is destroyed with the fixture's
    // members, as some systems refuse to remove a folder that is in use.
    void TearDown() override {
        window.reset();
        document.reset();
        DeleteSharedGlyphs();
        DeleteDigitGlyphs();
        ClearAbort();
        MainWindowGeometry() = WindowGeometry{};
        fs::current_path(previousFolder);
        UiTest::TearDown();
    }

    void MakeWindow() {
        // Without this reset the new window would be constructed while the old one still exists,
        // since the assignment below destroys the old one only afterwards.
        window.reset();
        window = std::make_unique<MainPanel>(host->Lookup());
        window->SetDocument(document.get());
    }
    // Handles the events waiting after the opening without blocking, then delivers the posted
    // messages, so that a test starts from a window at rest.
    void OpenWindow() {
        ASSERT_GT(window->Open(), 0);
        window->HandleHostEvents(kPanelHandleNoWait);
        Settle();
    }
    void Settle() { DispatchPostedMessages(PostedDelivery::All); }
    // Presses and releases at the centre of the button; About at {10, 85, 576, 592} is hit at 47,
    // 584. Settle then delivers whatever the click posted, so the effects can be checked as soon
    // as this returns.
    void Click(MainButton button) {
        const Rect r = window->Button(button)->GetRect();
        Press(*window, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
        Release(*window, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
        Settle();
    }
    // Leaves the button down on purpose: the tests look at the window in the middle of the drag
    // and go on with Move and Release. The move event carries kMousePrimary to say that the button
    // is still held.
    void Drag(Point from, Point to) {
        Press(*window, from.x, from.y);
        Queue({PanelEventKind::Move, to.x, to.y, kMousePrimary});
        window->HandleHostEvents(kPanelHandleNoWait);
    }
    // Whether a press at each point takes the splitter.
    void ExpectSplitterTaken(std::span<const SplitterPress> presses) {
        // Calls the window's own handlers, so the table tests the sensitive strip alone and not
        // which control an event would be sent to. Ending the drag after each press keeps one
        // row's result out of the next.
        for (const SplitterPress& press : presses) {
            SCOPED_TRACE(testing::Message() << press.at.x << ", " << press.at.y);
            window->BeginSplitterDrag(kMousePrimary, press.at);
            EXPECT_EQ(window->SplitterHeld(), press.held);
            window->EndSplitterDrag(kMousePrimary, press.at);
        }
    }
    PropertyGroup* Find(const char* typeName) { return document->Root()->FindGroupByType(typeName); }
    std::string RootName() { return document->Root()->Name().Text(); }
    bool PanesAttached() {
        return document->IsAttached(window->Browser()) && document->IsAttached(window->Properties()) &&
               document->IsAttached(window->View()) && document->IsAttached(window->Transport()) &&
               document->IsAttached(window->Status());
    }
    // Not the opposite of PanesAttached: with only some of the panes attached both return false,
    // so a half-finished attach or detach fails either check.
    bool PanesDetached() {
        return !document->IsAttached(window->Browser()) && !document->IsAttached(window->Properties()) &&
               !document->IsAttached(window->View()) && !document->IsAttached(window->Transport()) &&
               !document->IsAttached(window->Status());
    }
    const std::vector<FileRequestService::Request>& Requests() { return host->FileRequests().Requests(); }
    // Every project request starts in "Projects" and shows every file.
    static void ExpectProjectRequest(const FileRequestService::Request& request, const char* title) {
        EXPECT_EQ(request.title, title);
        EXPECT_EQ(request.pattern, "*.*");
        EXPECT_EQ(request.folder, "Projects");
    }
    // The project under its own name, saved without a question.
    std::string SavedProject(const char* rootName) {
        // The name set here goes into the file, which lets a test recognise the project when it is
        // read back. The document also keeps the path as its file name, so a later Save has no
        // need to ask.
        const std::string path = folder.Path(std::string(rootName) + ".prj");
        document->Root()->SetName(rootName);
        EXPECT_EQ(document->SaveProject(path.c_str()), SaveResult::Saved);
        return path;
    }

    // Members are destroyed in reverse order, so the window goes before the document it points to,
    // and the temporary folder goes after both.
    TempFolder folder;
    fs::path previousFolder;
    RecordingResponder responder;
    std::unique_ptr<ProjectDocument> document;
    std::unique_ptr<MainPanel> window;
};

// Setting ZD_PANE_SCREENSHOTS to a folder writes the whole window, the host's button strip
// included, as the user sees it.
void WindowScreenshot(const NativePanel& panel, const std::string& name) {
    const char* folder = std::getenv("ZD_PANE_SCREENSHOTS");
    // Without the variable nothing is written and the test carries on; with it, a failed write
    // fails the test and prints the reason.
    if (folder == nullptr) return;
    std::string error;
    EXPECT_TRUE(WritePng(panel.WindowImage(), std::string(folder) + "/" + name + ".png", error)) << error;
}

// Construction and layout -----------------------------------------------------------------

TEST_F(MainPanelTest, WindowIsTitledAndHoldsItsButtonsAndPanesWhereTheLayoutPutsThem) {
    EXPECT_EQ(window->PanelId()->Title(), "Zandrel 2.3 (Apr 30 1999)");
    EXPECT_EQ(window->GetRect(), (Rect{0, 799, 0, 599}));
    // The text height is taken from the display because it depends on the font in use; 0.6 and 0.4
    // are the shares a default WindowGeometry holds.
    const MainLayout layout =
        MainLayout::Compute({800, 600, Control::DisplayMetrics().textHeight, PaneTiling::Stacked, 0.6, 0.4});
    EXPECT_EQ(window->Browser()->GetRect(), layout.browser);
    EXPECT_EQ(window->Properties()->GetRect(), layout.property);
    EXPECT_EQ(window->View()->GetRect(), layout.view);
    EXPECT_EQ(window->Transport()->GetRect(), layout.transport);
    EXPECT_EQ(window->Status()->GetRect(), layout.status);
    // The inner view is placed in its pane's own coordinates: the pane spans 329 to 795 and 5 to
    // 521, which gives 0 to 466 and 0 to 516.
    EXPECT_EQ(window->View()->View()->GetRect(), (Rect{0, 466, 0, 516})) << "the 3D view fills its pane";

    struct ButtonCase {
        MainButton button;
        const char* label;
        int16_t style;
        bool focusable;
    };
    const ButtonCase buttons[] = {
        {MainButton::About, "About", 3, false},  {MainButton::Help, "Help", 3, false},
        {MainButton::Clear, "Clear", 2, true},   {MainButton::Open, "Open...", 2, true},
        {MainButton::Save, "Save", 2, true},     {MainButton::SaveAs, "Save As...", 2, true},
    };
    for (const ButtonCase& c : buttons) {
        SCOPED_TRACE(c.label);
        const LabelButton* button = window->Button(c.button);
        EXPECT_EQ(button->Label(), c.label);
        EXPECT_EQ(button->Style(), c.style);
        EXPECT_EQ(button->IsFocusable(), c.focusable);
        EXPECT_EQ(window->Button(c.button)->GetRect(), layout.Button(c.button));
    }
    for (Control* pane : {static_cast<Control*>(window->Browser()), static_cast<Control*>(window->Properties()),
                          static_cast<Control*>(window->View()), static_cast<Control*>(window->Transport()),
                          static_cast<Control*>(window->Status())})
        EXPECT_FALSE(pane->IsFocusable());
}

TEST_F(MainPanelTest, SideBySideGeometryAndSharesFromTheProjectPlaceTheLeftColumn) {
    WindowGeometry& geometry = MainWindowGeometry();
    geometry.tile = 1;
    geometry.viewRatio = 0.5;
    geometry.itemViewRatio = 0.5;
    geometry.rectangle = {0, 1599, 0, 599};
    // SetUp already built a window from the default geometry; only a new one picks up the values
    // above. At half shares the browser ends at 405 and the column at 808, as in the layout tests.
    MakeWindow();
    EXPECT_EQ(window->Browser()->GetRect().right, 405);
    EXPECT_EQ(window->Properties()->GetRect(), (Rect{410, 808, 5, 542}));
    EXPECT_EQ(window->View()->GetRect().left, 813);
    EXPECT_EQ(window->Button(MainButton::SaveAs)->GetRect().right, 5 + 4 * 97 + 12);
}

// What a project file or the sheet left in the geometry never reaches the layout unchecked.
TEST_F(MainPanelTest, ASharePastTheWholeWindowLaysOutAsTheWholeWindow) {
    // A share of 3 counts as 1, which would give the view the whole width. The minimum of the left
    // column then takes over: it keeps 5 to 224, and the view starts 5 pixels further on at 229.
    MainWindowGeometry().viewRatio = 3.0;
    MakeWindow();
    EXPECT_EQ(window->Browser()->GetRect().right, 224) << "the left column at its narrowest";
    EXPECT_EQ(window->View()->GetRect(), (Rect{229, 795, 5, 521}));
}

// The window as the user sees it: tree, sheet, 3D view, transport bar, status line, buttons.
TEST_F(MainPanelTest, OpenWindowShowsEveryPaneAttachedToTheProject) {
    auto* settings = dynamic_cast<ViewOptionsGroup*>(Find("3DView"));
    ASSERT_NE(settings, nullptr);
    // Three different bytes, so that a swapped order would show. The option holds the first
    // component in its low byte while Pixel reports it in the high one, so 0x00603010 is read back
    // as 0x103060.
    settings->options.ColorBackGround = 0x00603010;
    OpenWindow();
    EXPECT_TRUE(PanesAttached());
    EXPECT_EQ(window->View()->GroundGrid().grid, &settings->grid);
    // The pixels are sampled from what was last drawn, so a full redraw is requested and delivered
    // before any of them is read.
    window->Invalidate();
    window->RequestRedraw();
    Settle();
    const Rect view = window->View()->GetRect();
    EXPECT_EQ(Pixel(*window, view.left + 3, view.top + 3), 0x103060u)
        << "the view draws with the project's view options";
    const Rect clear = window->Button(MainButton::Clear)->GetRect();
    EXPECT_EQ(Pixel(*window, clear.left + 3, clear.bottom - 3), Shade(Palette::ButtonStyleBase(2) + 2))
        << "the file buttons in their style's face";
    EXPECT_EQ(window->Status()->Text()->Text(), document->Status().Text().Text())
        << "the status line follows the project";
    EXPECT_EQ(window->Transport()->TimeSlider()->Thumb()->Label(), "0") << "the bar shows the project's time";

    // In the project's own colours, for a look at the whole window.
    settings->options.ColorBackGround = ViewOptions{}.ColorBackGround;
    // The colour was written straight into the settings group, which tells nobody; the views have
    // to be notified before the redraw.
    document->NotifyViews(nullptr, ChangeFlag::Tree);
    window->Invalidate();
    window->RequestRedraw();
    Settle();
    WindowScreenshot(*window->PanelId(), "main-window");
}

// The window's run --------------------------------------------------------------------------

TEST_F(MainPanelTest, ModalRunEndsWhenTheHostClosesItAndThePanesLeaveTheDocument) {
    bool attachedWhileShown = false;
    // RunModal does not return until something ends it. The script runs when the loop waits for
    // input: it notes whether the panes are attached and queues the host's OK, which makes
    // RunModal return 1. It refers to a local variable, so it is removed once the run is over.
    host->SystemCalls().SetScriptedWait([&] {
        attachedWhileShown = PanesAttached();
        Queue({PanelEventKind::HostOk});
    });
    EXPECT_EQ(window->RunModal(), 1);
    host->SystemCalls().SetScriptedWait(nullptr);
    EXPECT_TRUE(attachedWhileShown);
    EXPECT_TRUE(PanesDetached());
    // The simulation must not keep a callback into a window that has closed.
    EXPECT_EQ(document->World()->stepCallback, nullptr);
    EXPECT_EQ(RootName(), "New Project") << "closing does not touch the project";
}

// Draws the ten digit lists, each at its own place in a 100 x 10 buffer, and returns the
// digit's 5 x 7 pixels, top row first.
std::vector<std::string> DrawDigits(GLOffscreen& gl) {
    constexpr int32_t kWidth = 100, kHeight = 10;
    std::vector<uint8_t> rgba(kWidth * kHeight * 4);
    EXPECT_TRUE(gl.Bind(rgba, kWidth, kHeight));
    // Attributes and both matrices are saved because this draws in the window's own context, which
    // goes on being used afterwards.
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    // One unit per pixel, so the raster positions below are pixel coordinates in the buffer.
    glOrtho(0, kWidth, 0, kHeight, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    // With lighting on, the raster colour would come from the material and not from glColor, and
    // depth testing could reject pixels. The colour has to be set before glRasterPos, which is
    // where GL latches it for bitmaps.
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    glColor3f(1, 1, 1);
    float advance = 0.0f;
    for (int32_t digit = 0; digit < 10; ++digit) {
        glRasterPos2i(10 * digit + 1, 4);  // the bitmap's lower left at (x + 2, y - 3)
        // The lists are numbered by character code, so the base itself is not the list of '0': the
        // digit 7 is at base + 55.
        glCallList(DigitListBase() + '0' + static_cast<GLuint>(digit));
        GLfloat raster[4] = {};
        glGetFloatv(GL_CURRENT_RASTER_POSITION, raster);
        // Drawing the glyph moves the raster position. The expected step of 6 is the five columns
        // of a digit plus one column of space.
        advance = raster[0] - static_cast<float>(10 * digit + 1);
    }
    gl.Finish();
    // The matrix mode is still modelview here, so this pop matches the second push; the projection
    // matrix follows, and glPopAttrib brings back the mode that was set on entry.
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glPopAttrib();
    gl.Release(rgba.data());
    EXPECT_EQ(advance, 6.0f);
    std::vector<std::string> digits;
    for (int32_t digit = 0; digit < 10; ++digit) {
        std::string rows;
        // The buffer's first row is the bottom one, so reading down from 7 to 1 gives the top row
        // first. A digit drawn from x = 10 * digit + 1 has its pixels two columns further right:
        // digit 3 starts at 31 and is read from columns 33 to 37.
        for (int32_t y = 7; y >= 1; --y) {
            for (int32_t x = 10 * digit + 3; x < 10 * digit + 8; ++x) rows += rgba[(y * kWidth + x) * 4] ? '#' : '.';
            rows += '\n';
        }
        digits.push_back(rows);
    }
    return digits;
}

TEST_F(MainPanelTest, OpeningBuildsTheDigitGlyphsAndClosingDeletesThemWithTheSharedGlyphs) {
    EXPECT_EQ(DigitListBase(), 0u);
    OpenWindow();
    const GLuint base = DigitListBase();
    ASSERT_NE(base, 0u);
    for (GLuint name = base; name < base + kDigitListNames; ++name) EXPECT_TRUE(glIsList(name)) << name - base;
    // glGenLists hands out only names not in use, so a name inside the range would mean that fewer
    // lists were reserved than kDigitListNames says.
    const GLuint next = glGenLists(1);
    EXPECT_TRUE(next < base || next >= base + kDigitListNames) << "the reservation covers every digit's list";
    glDeleteLists(next, 1);
    GLint alignment = 0;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    EXPECT_EQ(alignment, 4) << "put back for everyone else";
    BuildDigitGlyphs();
    EXPECT_EQ(DigitListBase(), base) << "built once while they exist";

    const std::vector<std::string> expected = {
        ".###.\n#...#\n#...#\n#...#\n#...#\n#...#\n.###.\n", ".##..\n..#..\n..#..\n..#..\n..#..\n..#..\n#####\n",
        ".###.\n#...#\n...#.\n..#..\n.#...\n#....\n#####\n", ".###.\n#...#\n....#\n..##.\n....#\n#...#\n.###.\n",
        "...#.\n..##.\n.#.#.\n#..#.\n#####\n...#.\n..###\n", ".####\n.#...\n.#...\n.###.\n....#\n#...#\n.###.\n",
        "..###\n.#...\n#....\n####.\n#...#\n#...#\n.###.\n", "#####\n#...#\n....#\n...#.\n...#.\n..#..\n..#..\n",
        ".###.\n#...#\n#...#\n.###.\n#...#\n#...#\n.###.\n", ".###.\n#...#\n#...#\n.####\n....#\n...#.\n###..\n",
    };
    const std::vector<std::string> drawn = DrawDigits(*window->PanelId()->GL());
    for (size_t digit = 0; digit < expected.size(); ++digit)
        EXPECT_EQ(drawn[digit], expected[digit]) << "digit " << digit << ":\n" << drawn[digit];

    // Fetched while the window is open, so that there is a live shared list whose deletion can be
    // seen after Close.
    const GLuint box = SharedBoxGlyph().First();
    ASSERT_NE(box, 0u);
    window->Close();
    EXPECT_EQ(DigitListBase(), 0u);
    EXPECT_FALSE(glIsList(base + '0'));
    EXPECT_FALSE(glIsList(base + kDigitListNames - 1));
    EXPECT_FALSE(glIsList(box)) << "the shared glyphs go with the window's context";
    EXPECT_TRUE(PanesDetached());

    // The same window object is opened again. Since BuildDigitGlyphs keeps a base that is not 0,
    // Close has to reset it, or the second opening would go on with the names of deleted lists.
    OpenWindow();
    EXPECT_NE(DigitListBase(), 0u) << "every opening builds them again";
    EXPECT_TRUE(glIsList(DigitListBase() + '9'));
}

// Keys ---------------------------------------------------------------------------------------

TEST_F(MainPanelTest, DigitKeysMakeThatCameraActiveAndKeepTheSelection) {
    PropertyGroup* cameras = Find("CameraGroup");
    ASSERT_NE(cameras, nullptr);
    auto* second = new Camera;
    cameras->AppendChild(second);
    PropertyGroup* first = cameras->FirstChildGroup();
    OpenWindow();
    // The active item and the selection are separate: the keys below move the first, and the
    // second is noted here to show that it stays.
    PropertyGroup* selected = document->NextSelected(SelectionWalk::Restart);
    ASSERT_EQ(document->ActiveItem(), first);

    // The keys count cameras from 1, in the order of the group's children. With two cameras, 5 and
    // 9 find none and leave the active one alone.
    Key(*window, '5');
    EXPECT_EQ(document->ActiveItem(), first) << "there is no fifth camera";
    Key(*window, '2');
    EXPECT_EQ(document->ActiveItem(), second);
    EXPECT_EQ(document->SelectionCount(), 1u);
    EXPECT_EQ(document->NextSelected(SelectionWalk::Restart), selected) << "the selection stays";
    Key(*window, '1');
    EXPECT_EQ(document->ActiveItem(), first);
    Key(*window, '9');
    Key(*window, '0');
    EXPECT_EQ(document->ActiveItem(), first) << "no camera 9, and 0 is no camera key";
    EXPECT_FALSE(AbortRequested());
}

TEST_F(MainPanelTest, EnterIsSwallowedWhileEscapeStillClosesTheWindow) {
    OpenWindow();
    Key(*window, kKeyEnter);
    EXPECT_TRUE(window->PanelId()->IsOpen()) << "Enter would close the panel";
    // Tried with Control as well, because Control turns other keys into the abort key; Enter has
    // to be caught before that rule applies.
    Key(*window, kKeyEnter, kQualifierControl);
    EXPECT_TRUE(window->PanelId()->IsOpen());
    EXPECT_FALSE(AbortRequested()) << "Enter is swallowed before the abort key is looked at";
    Key(*window, kKeyEscape);
    EXPECT_FALSE(window->PanelId()->IsOpen());
}

TEST_F(MainPanelTest, AnyOtherKeyWithControlHeldRequestsTheAbort) {
    OpenWindow();
    Key(*window, 'a');
    EXPECT_FALSE(AbortRequested());
    Key(*window, 'a', kQualifierShift);
    EXPECT_FALSE(AbortRequested());
    // Whether a digit is a camera key depends on the key alone: this project has no ninth camera,
    // yet 9 with Control does not abort.
    Key(*window, '9', kQualifierControl);
    EXPECT_FALSE(AbortRequested()) << "a camera key, with or without Control";
    Key(*window, '0', kQualifierControl);
    EXPECT_TRUE(AbortRequested()) << "0 is no camera key";
    // The flag stays set until it is cleared; without this the check after the next key would pass
    // on the old request.
    ClearAbort();
    Key(*window, 'a', kQualifierControl);
    EXPECT_TRUE(AbortRequested());
    EXPECT_TRUE(window->PanelId()->IsOpen());
}

// The abort key must reach the window while a long move in time runs: the simulation lets
// the window's events through after every frame.
TEST_F(MainPanelTest, AbortKeyPressedDuringALongSimulationStopsItAfterTheFrame) {
    OpenWindow();
    ASSERT_NE(document->World()->stepCallback, nullptr);
    const double fps = document->World()->FramesPerSecond();
    // Puts the project on frame 1, so that the next move has a known start. The key queued below
    // is not handled until the step callback lets events through. The long move therefore computes
    // frame 2, sees the key and stops there: at 25 frames per second it would go from 0.04 to 0.08
    // seconds.
    ASSERT_TRUE(document->SetTime(1 / fps));
    PanelEvent key{PanelEventKind::Key};
    key.key = 'x';
    key.qualifiers = kQualifierControl;
    Queue(key);
    ASSERT_TRUE(document->SetTime(document->Settings()->Stop()));
    EXPECT_EQ(document->CurrentTime(), 2 / fps) << "one frame, then the key was seen";

    // No ClearAbort comes before this move, and it still reaches the end, so a request that
    // stopped one move must not stop the next.
    ASSERT_TRUE(document->SetTime(document->Settings()->Stop()));
    EXPECT_EQ(document->CurrentTime(), document->Settings()->Stop()) << "without the key the move runs to its end";
}

// Clear --------------------------------------------------------------------------------------

TEST_F(MainPanelTest, ClearAsksFirstAndMakesTheDefaultProjectOnlyWhenTheAnswerIsYes) {
    OpenWindow();
    document->Root()->SetName("Mine");
    responder.boxes.clear();
    // The responder created last answers the boxes: this one takes over from the fixture's, and
    // the next one from this. Each therefore records only the box of its own click.
    RecordingResponder no({BoxAnswer::No});
    Click(MainButton::Clear);
    ASSERT_EQ(no.boxes.size(), 1u);
    EXPECT_EQ(no.boxes[0].title, "Warning");
    EXPECT_EQ(no.boxes[0].text,
              "This will clear current Zandrel project settings.  Are you sure you want to do this?");
    EXPECT_EQ(no.boxes[0].kind, MessageBoxKind::Question);
    EXPECT_EQ(RootName(), "Mine");

    RecordingResponder yes({BoxAnswer::Yes});
    Click(MainButton::Clear);
    EXPECT_EQ(yes.boxes.size(), 1u);
    EXPECT_EQ(RootName(), "New Project");
    // Clearing puts new groups in place of those the window was attached to, so the panes and the
    // step callback have to be connected again. Without the callback, the abort key would not be
    // seen during a long move.
    EXPECT_TRUE(PanesAttached());
    EXPECT_NE(document->World()->stepCallback, nullptr) << "the new Simulation lets the abort key through too";
    EXPECT_EQ(window->Browser()->RootRow() != nullptr, true);
}

TEST_F(MainPanelTest, FileCommandsWithoutADocumentDoNothing) {
    // Each command has to return before it asks anything, hence no boxes and no file requests. The
    // digit glyphs are built all the same, because they belong to the open window and not to a
    // project.
    window->SetDocument(nullptr);
    OpenWindow();
    EXPECT_FALSE(window->ClearProject());
    window->OpenProject();
    window->SaveProject();
    window->SaveProjectAs();
    Key(*window, '1');
    EXPECT_TRUE(responder.boxes.empty());
    EXPECT_TRUE(Requests().empty());
    EXPECT_NE(DigitListBase(), 0u);
}

// Open ---------------------------------------------------------------------------------------

TEST_F(MainPanelTest, OpenReadsTheChosenProjectAndAttachesThePanesToIt) {
    const std::string path = SavedProject("Saved");
    // Changed in memory only, so the name Saved can come back from nowhere but the file.
    document->Root()->SetName("Changed");
    OpenWindow();
    host->FileRequests().QueueAnswer(path);
    Click(MainButton::Open);
    ASSERT_EQ(Requests().size(), 1u);
    ExpectProjectRequest(Requests()[0], "Open");
    EXPECT_EQ(Requests()[0].offered, "");
    EXPECT_EQ(RootName(), "Saved");
    EXPECT_EQ(std::string(document->FileName().Text()), path);
    EXPECT_TRUE(PanesAttached());
    EXPECT_NE(document->World()->stepCallback, nullptr);
    EXPECT_TRUE(responder.boxes.empty());
}

TEST_F(MainPanelTest, CancelledOpenKeepsTheProject) {
    document->Root()->SetName("Kept");
    OpenWindow();
    // An answer without a value stands for Cancel. The request has to come before the project is
    // cleared, or cancelling would already have lost it.
    host->FileRequests().QueueAnswer(std::nullopt);
    Click(MainButton::Open);
    EXPECT_EQ(Requests().size(), 1u);
    EXPECT_EQ(RootName(), "Kept");
    EXPECT_TRUE(responder.boxes.empty());
}

// Open clears the project before it reads the file: whatever was wrong with it, the user
// learns in one box why the default project is there now.
TEST_F(MainPanelTest, AFileThatCannotBeOpenedLeavesTheDefaultProjectAndTellsWhy) {
    struct Case {
        const char* name;
        const char* contents;  // null: a folder of that name
        const char* told;  // null: the document's own message naming the file
    };
    // Each case fails in its own way: nothing to read, a foreign first word, a version that is too
    // high, a block without its closing brace, and a folder in place of a file. Only the version
    // has a reason of its own to tell; the others share the document's general message.
    const Case cases[] = {
        {"empty.prj", "", nullptr},
        {"other.prj", "OTHERX 2\n", nullptr},
        {"newer.prj", "ZANDRL 3\nAddItem Project\n{\n}\n", "it was saved by a newer version of Zandrel"},
        {"cut.prj", "ZANDRL 2\nAddItem Project\n{\n", nullptr},
        {"folder.prj", nullptr, nullptr},
    };
    OpenWindow();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = folder.Path(c.name);
        if (c.contents) std::ofstream(path) << c.contents;
        else fs::create_directory(path);
        // Renamed in every round, so that finding New Project afterwards is due to this opening
        // and not to the one before. Emptying the boxes likewise makes the count of one apply to
        // this file alone.
        document->Root()->SetName("Mine");
        responder.boxes.clear();
        host->FileRequests().QueueAnswer(path);
        Click(MainButton::Open);
        EXPECT_EQ(RootName(), "New Project");
        EXPECT_TRUE(PanesAttached());
        ASSERT_EQ(responder.boxes.size(), 1u);
        const RecordingResponder::Box& told = responder.boxes.back();
        EXPECT_EQ(told.title, "Error");
        EXPECT_EQ(told.text, c.told ? "Unable to open the project '" + path + "': " + c.told +
                                          ".  A new project takes its place."
                                    : "Unable to read project file - " + path);
        EXPECT_EQ(told.kind, MessageBoxKind::Message);
    }
}

// Save ---------------------------------------------------------------------------------------

TEST_F(MainPanelTest, SaveAsksForANameOnlyWhileTheProjectHasNone) {
    OpenWindow();
    const std::string path = folder.Path("first.prj");
    // A cancelled request writes nothing and leaves the project without a name, which is why the
    // second click has to ask again.
    host->FileRequests().QueueAnswer(std::nullopt);
    Click(MainButton::Save);
    ASSERT_EQ(Requests().size(), 1u);
    EXPECT_FALSE(fs::exists(path));

    host->FileRequests().QueueAnswer(path);
    Click(MainButton::Save);
    ASSERT_EQ(Requests().size(), 2u);
    ExpectProjectRequest(Requests()[1], "Save");
    EXPECT_TRUE(fs::exists(path));
    EXPECT_EQ(std::string(document->FileName().Text()), path);

    // With the file gone, its return after the third click shows that Save really wrote it, while
    // the count of requests stays at two.
    fs::remove(path);
    Click(MainButton::Save);
    EXPECT_EQ(Requests().size(), 2u) << "the project's own name";
    EXPECT_TRUE(fs::exists(path));
}

TEST_F(MainPanelTest, SaveAsOffersTheProjectsNameAndSavesUnderTheChosenOne) {
    OpenWindow();
    const std::string first = SavedProject("first");
    const std::string second = folder.Path("second.prj");
    // Cancelling must leave the project under its first name: the second request still offers that
    // one, and only the answered request changes the document's file name.
    host->FileRequests().QueueAnswer(std::nullopt);
    Click(MainButton::SaveAs);
    EXPECT_FALSE(fs::exists(second));
    host->FileRequests().QueueAnswer(second);
    Click(MainButton::SaveAs);
    ASSERT_EQ(Requests().size(), 2u);
    ExpectProjectRequest(Requests()[1], "Save As");
    EXPECT_EQ(Requests()[1].offered, first);
    EXPECT_TRUE(fs::exists(second));
    EXPECT_EQ(std::string(document->FileName().Text()), second);
}

// The host writes up to 260 bytes into the buffer; a longer name is cut to fit, and the
// request still answers.
TEST_F(MainPanelTest, SaveAsOffersALongNameCutToTheRequestersBuffer) {
    OpenWindow();
    // The name is 1 + 400 + 4 = 405 characters long. The qualified call runs the base class's
    // Save, used here only to give the document this name, so its result is ignored. Of the 260
    // bytes one is needed for the terminating null, which leaves 259 characters to offer.
    const std::string longName = "/" + std::string(400, 'n') + ".prj";
    (void)document->Document::Save(longName.c_str());
    const std::string chosen = folder.Path("short.prj");
    host->FileRequests().QueueAnswer(chosen);
    Click(MainButton::SaveAs);
    ASSERT_EQ(Requests().size(), 1u);
    EXPECT_EQ(Requests()[0].offered, longName.substr(0, 259));
    EXPECT_TRUE(fs::exists(chosen));
}

// About and Help ----------------------------------------------------------------------------

TEST_F(MainPanelTest, AboutShowsTheAboutBoxAndHelpOpensTheDefaultPage) {
    OpenWindow();
    std::string shown;
    host->SystemCalls().SetScriptedWait([&] {
        NativePanel* active = panels->ActivePanel();
        // The wait may run while the main window is the active panel. Queuing OK then would close
        // the main window, so the script acts only once another panel, the About box, is on top.
        if (active == nullptr || active == window->PanelId()) return;
        shown = active->Title();
        Queue({PanelEventKind::HostOk});
    });
    Click(MainButton::About);
    host->SystemCalls().SetScriptedWait(nullptr);
    EXPECT_EQ(shown, "Zandrel 2.3 (Apr 30 1999)");
    EXPECT_NE(panels->ActivePanel(), nullptr);

    // No help is installed here: the host is asked for the default page and reports it missing.
    Click(MainButton::Help);
    ASSERT_FALSE(host->Messages().Messages().empty());
    EXPECT_NE(host->Messages().Messages().back().line1.find("OnlineDocs/Zandrl2/help.html"), std::string::npos)
        << host->Messages().Messages().back().line1;
}

// Splitter -----------------------------------------------------------------------------------

TEST_F(MainPanelTest, StackedSplitterMovesTheBoundaryWithinTheLimitsUntilReleased) {
    OpenWindow();
    const Rect browser = window->Browser()->GetRect();
    const Rect property = window->Properties()->GetRect();
    // Two pixels below the browser's last row lies between the panes, as the property pane starts
    // 5 below that row.
    const int32_t gap = browser.bottom + 2;
    Drag({100, gap}, {100, browser.top + 300});
    EXPECT_TRUE(window->SplitterHeld());
    // While the window owns the capture, moves over the panes still come to it, so the drag can
    // follow the pointer across them.
    EXPECT_EQ(Control::CaptureOwner(), window.get());
    EXPECT_EQ(window->Browser()->GetRect(), (Rect{browser.left, browser.right, browser.top, browser.top + 298}));
    EXPECT_EQ(window->Properties()->GetRect(),
              (Rect{property.left, property.right, browser.top + 303, property.bottom}));
    // Far above the panes: the browser keeps its 200 pixels. The move to 599 is the opposite
    // limit: with the property pane ending at 542 it starts at 342 and the browser ends at 337.
    Move(*window, 100, 0);
    EXPECT_EQ(window->Browser()->GetRect().bottom, browser.top + 200);
    EXPECT_EQ(window->Properties()->GetRect().top, browser.top + 205);
    Move(*window, 100, 599);
    EXPECT_EQ(window->Properties()->GetRect().top, property.bottom - 200);
    EXPECT_EQ(window->Browser()->GetRect().bottom, property.bottom - 205);
    EXPECT_FALSE(window->Browser()->IsHidden());
    EXPECT_FALSE(window->Properties()->IsHidden());

    Release(*window, 100, 599);
    EXPECT_FALSE(window->SplitterHeld());
    EXPECT_EQ(Control::CaptureOwner(), nullptr);
    const Rect left = window->Browser()->GetRect();
    Move(*window, 2, 300);  // the margin left of the panes: the window's own area
    EXPECT_EQ(window->Browser()->GetRect(), left) << "released: moves do not drag";
    // Dragging moves the two rectangles only. A window built afterwards is laid out from the
    // stored share again.
    EXPECT_EQ(MainWindowGeometry().itemViewRatio, 0.4) << "the share is not changed";
}

TEST_F(MainPanelTest, SplitterIsTakenOnlyOnTheGapBetweenThePanes) {
    OpenWindow();
    const Rect browser = window->Browser()->GetRect();
    const Rect property = window->Properties()->GetRect();
    // The strip includes the last row of the browser and the first of the property pane. With the
    // browser ending at 256 and the property pane starting at 261, rows 256 to 261 take the
    // splitter while 255 and 262 do not.
    const SplitterPress presses[] = {
        {{browser.left, browser.bottom}, true},   {{browser.right, property.top}, true},
        {{browser.left - 1, browser.bottom + 2}, false}, {{browser.right + 1, browser.bottom + 2}, false},
        {{100, browser.bottom - 1}, false},       {{100, property.top + 1}, false},
    };
    ExpectSplitterTaken(presses);
}

TEST_F(MainPanelTest, SideBySideSplitterMovesTheBoundaryAcross) {
    // Set before MakeWindow, since the tiling is read at construction; the 1600 pixel window
    // leaves a column wide enough to drag in both directions.
    MainWindowGeometry().tile = 1;
    MainWindowGeometry().rectangle = {0, 1599, 0, 599};
    MainWindowGeometry().viewRatio = 0.5;
    MakeWindow();
    OpenWindow();
    const Rect browser = window->Browser()->GetRect();
    const Rect property = window->Properties()->GetRect();
    const int32_t y = browser.top + 100;
    const SplitterPress presses[] = {
        {{browser.right, browser.top}, true},     {{property.left, browser.bottom}, true},
        {{browser.right - 1, y}, false},          {{property.left + 1, y}, false},
        {{browser.right + 2, browser.top - 1}, false}, {{browser.right + 2, browser.bottom + 1}, false},
    };
    ExpectSplitterTaken(presses);

    // The same rule as for stacked panes, applied to x: the pointer at 300 gives 298 and 303. At
    // 20 the browser stops at 5 + 200 = 205, and at 1500 the property pane, which ends at 808,
    // starts at 608. The tops and bottoms do not change.
    Drag({browser.right + 2, y}, {300, y});
    EXPECT_EQ(window->Browser()->GetRect(), (Rect{browser.left, 298, browser.top, browser.bottom}));
    EXPECT_EQ(window->Properties()->GetRect(), (Rect{303, property.right, property.top, property.bottom}));
    Move(*window, 20, y);
    EXPECT_EQ(window->Browser()->GetRect().right, browser.left + 200);
    EXPECT_EQ(window->Properties()->GetRect().left, browser.left + 205);
    Move(*window, 1500, y);
    EXPECT_EQ(window->Properties()->GetRect().left, property.right - 200);
    EXPECT_EQ(window->Browser()->GetRect().right, property.right - 205);
    Release(*window, 1500, y);
    EXPECT_FALSE(window->SplitterHeld());
}

}  // namespace
