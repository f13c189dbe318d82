/*
 * Checks a Camera item from its text block to its behaviour in the view. Blocks are read and
 * written and compared as exact text, and the reference count of the parent in the registry is
 * followed through reading, replacing, cloning and destroying. Further tests cover what Update
 * reports for each row, what Draw adds, which drag a qualifier or row selects and how far it moves
 * a value, and how the folder creates cameras. The fixture makes the scene's registry current,
 * which reading a parent by name depends on. Cameras that hold a parent often live in an inner
 * scope, so that the registry can be counted after they are gone.
 */
#include "project/Camera.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "document/ChangeFlags.h"
#include "document/TreeDocument.h"
#include "engine/CurrentLayoutItemRegistry.h"
#include "project/SettingsGroups.h"
#include "tests/engine/HostSceneFixtures.h"
#include "tests/project/ItemBlockFixtures.h"
#include "ui/MessageNode.h"
#include "view3d/ViewGlobals.h"

namespace {

// The carrier scene's registry, current for the readers.
class CameraTest : public CarrierSceneTest {
protected:
    CameraTest() { SetCurrentLayoutItemRegistry(&registry); }
    // The grid spacing is global and one test changes it through the view options, so it is put
    // back to 1.0 for the tests that follow.
    ~CameraTest() override {
        SetCurrentLayoutItemRegistry(nullptr);
        SetGridSpacing(1.0);
    }

    // Gives 0 for a name that the registry does not hold, so an item that was dropped from it and
    // one without references look alike.
    int32_t References(const char* name) const {
        const LayoutItem* item = registry.FindByName(name);
        return item != nullptr ? item->RefCount() : 0;
    }
};

// Text of a vector value as it stands inside an item block. The space between the key and the line
// break belongs to the format, and the closing brace has no line break of its own; exact
// comparisons fail if either changes.
std::string Vector(const char* key, const char* x, const char* y, const char* z) {
    return std::string(key) + " \r\n\t{\r\n\t\tX C " + x + "\r\n\t\tY C " + y + "\r\n\t\tZ C " + z + "\r\n\t}";
}

TEST_F(CameraTest, ANewCameraIsWrittenExactlyAtTheFramesDefaults) {
    Camera camera;
    EXPECT_EQ(camera.Name(), "Camera");
    EXPECT_EQ(camera.frame.viewCamera.position, (Vec3{3.5, 3.5, -10.5})) << "evaluated at time 0";
    EXPECT_EQ(camera.frame.viewCamera.type, ProjectionType::Perspective);
    // Without a parent there is no ParentItem line at all; the next test shows it between Name and
    // Position.
    EXPECT_EQ(WrittenBlock(camera),
              ItemBlock("Camera", {"Name Camera", Vector("Position", "3.500000", "3.500000", "-10.500000"),
                                   Vector("Orientation", "-0.350000", "0.350000", "0.000000"), "Zoom C 3.200000",
                                   "UseTarget C 0.000000", Vector("Target", "0.000000", "0.000000", "0.000000"),
                                   "ViewMode PERSPECTIVE"}));
    EXPECT_EQ(camera.Commands().size(), 2u) << "Clone and Delete";
}

TEST_F(CameraTest, AChangedCameraIsWrittenExactlyAndReadBackWithItsParent) {
    const std::string block =
        ItemBlock("Camera", {"Name Side view", "ParentItem Carrier", Vector("Position", "1.000000", "2.000000", "3.000000"),
                             Vector("Orientation", "0.100000", "0.200000", "0.300000"), "Zoom C 1.500000",
                             "UseTarget C 1.000000", Vector("Target", "4.000000", "5.000000", "6.000000"),
                             "ViewMode ZY"});
    {
        // The scope ends the camera's life before the registry is counted.
        Camera camera;
        ReadBlockInto(block, camera);
        EXPECT_EQ(camera.frame.parent, registry.FindByName("Carrier"));
        // ZY is the word for projection 3, as the table in the next test lists.
        EXPECT_EQ(camera.frame.projection, 3);
        EXPECT_EQ(WrittenBlock(camera), block);
        EXPECT_EQ(References("Carrier"), 1);
    }
    EXPECT_EQ(registry.Count(), 0) << "the camera released its parent";
}

TEST_F(CameraTest, EveryViewModeWordReadsAndWritesItsProjection) {
    // The numbers are stored in the frame as they are, so their order is fixed. Update later turns
    // them into a view direction.
    const std::vector<std::pair<const char*, int32_t>> words = {{"PERSPECTIVE", 0}, {"XY", 1},  {"XZ", 2}, {"ZY", 3},
                                                                 {"nXY", 4},         {"XnZ", 5}, {"nZY", 6}};
    for (const auto& [word, projection] : words) {
        Camera camera;
        ReadBlockInto(ItemBlock("Camera", {std::string("ViewMode ") + word}), camera);
        EXPECT_EQ(camera.frame.projection, projection) << word;
        // The tab and the line break around the text make it match the whole line, so a longer
        // word beginning the same way would not pass.
        EXPECT_NE(WrittenBlock(camera).find(std::string("\tViewMode ") + word + "\r\n"), std::string::npos) << word;
    }
    for (const char* unknown : {"TOP", "xy", ""}) {
        Camera camera;
        // Starts from a projection other than 0, so the 0 expected below must come from reading
        // the word and not from the default. The lower-case word shows that case matters.
        camera.frame.projection = 2;
        ReadBlockInto(ItemBlock("Camera", {std::string("ViewMode ") + unknown}), camera);
        EXPECT_EQ(camera.frame.projection, 0) << "'" << unknown << "' reads as perspective";
    }
}

// A second "ParentItem" line replaces the parent: the first one goes back to the registry.
TEST_F(CameraTest, AReadParentReleasesTheOneBefore) {
    {
        Camera camera;
        // Mover is named twice on purpose: reading the same parent again must leave one reference,
        // not two.
        ReadBlockInto(ItemBlock("Camera", {"ParentItem Carrier", "ParentItem Mover", "ParentItem Mover"}), camera);
        EXPECT_EQ(camera.frame.parent->name, "Mover");
        EXPECT_EQ(References("Carrier"), 0);
        EXPECT_EQ(References("Mover"), 1);
    }
    EXPECT_EQ(registry.Count(), 0);
}

// The copy holds the item itself: by host identifier an item the scene does not resolve
// (identifier 0) would be lost.
TEST_F(CameraTest, ACopyTakesItsOwnReferenceToTheSameParentResolvedOrNot) {
    // The second name belongs to no item in the scene, yet the registry still keeps an entry for
    // it that can be shared and counted.
    for (const char* parent : {"Carrier", "Not in the scene"}) {
        {
            Camera camera;
            ReadBlockInto(ItemBlock("Camera", {std::string("ParentItem ") + parent}), camera);
            camera.frame.position.SetValues(1.0, 2.0, 3.0);
            const std::unique_ptr<ProjectItem> copy = camera.Clone();
            auto& cloned = static_cast<Camera&>(*copy);
            EXPECT_EQ(cloned.Name(), "copy of Camera");
            EXPECT_EQ(cloned.frame.parent, camera.frame.parent) << parent;
            // One reference for the original and one for the clone. Both are given back when the
            // scope ends, hence the empty registry afterwards.
            EXPECT_EQ(References(parent), 2) << parent;
            // The drags and the icon hold pointers into the frame of their own camera. A plain
            // memberwise copy would leave the clone's pointers aimed at the original, so dragging
            // the clone would move the wrong camera.
            EXPECT_EQ(cloned.positionDrag.X, &cloned.frame.position.X.value) << "the copy's drags move the copy";
            EXPECT_EQ(cloned.iconDrawer.frame, &cloned.frame);
            EXPECT_EQ(cloned.frame.position.Values(), (Vec3{1.0, 2.0, 3.0}));
        }
        EXPECT_EQ(registry.Count(), 0) << parent;
    }
}

TEST_F(CameraTest, ClonedCameraGoesAfterTheLastCameraOfTheFolder) {
    CameraGroup folder;
    auto* first = new Camera;
    folder.AppendChild(first);
    folder.AppendChild(new Camera);
    // Duplicating the first of two cameras tells "after the last" from "right after the original":
    // the copy has to be third.
    ProjectItem* copy = first->Duplicate();
    EXPECT_EQ(folder.FirstChildGroup()->NextSiblingGroup()->NextSiblingGroup(), copy);
    EXPECT_EQ(copy->Name(), "copy of Camera");
}

TEST_F(CameraTest, EveryEditButTheNameRedrawsAndTheParentsMotionIsSampledFirst) {
    Camera camera;
    LayoutItem* carrier = registry.AcquireByName("Carrier");
    // The reference acquired above goes to the camera here; the test does not release it itself.
    camera.AdoptParent(carrier);
    camera.frame.position.SetValues(0.0, 0.0, 0.0);
    EXPECT_EQ(camera.Update(0.0, CameraRow::Parent), ChangeFlag::View3D);
    // The camera's own position is zero, so the 5.0 can come from the parent alone. It is there
    // after a single Update, which means the parent's motion was sampled before the view camera
    // was evaluated.
    EXPECT_NEAR(camera.frame.viewCamera.position.x, 5.0, 1e-9) << "at the carrier, sampled for the new parent";
    for (int32_t row = 0; row <= 18; ++row) {
        // The condition groups as (Name or past Projection), then 0, otherwise View3D. Row 0
        // therefore counts as an edit that redraws.
        const uint32_t expected = row == CameraRow::Name || row > CameraRow::Projection ? 0 : ChangeFlag::View3D;
        EXPECT_EQ(camera.Update(0.0, row), expected) << "row " << row;
    }
    // Writing the field changes nothing in the view until Update runs for its row; projection 2,
    // the word XZ, then looks from the top.
    camera.frame.projection = 2;
    camera.Update(0.0, CameraRow::Projection);
    EXPECT_EQ(camera.frame.viewCamera.direction, ViewDirection::Top);
}

TEST_F(CameraTest, DrawAddsTheIconUnlessTheViewLooksThroughTheCameraInTheOptionsColours) {
    Camera camera;
    ViewOptions options;
    // Three different values, so the colour found in a drawer tells which option it was taken
    // from.
    options.ColorNormal = 1;
    options.ColorStatic = 2;
    options.ColorDynamic = 3;
    PointerList<Drawable> drawables;
    ViewContext context{&drawables, &options, nullptr};
    EXPECT_EQ(camera.Draw(context), 2);
    EXPECT_EQ(drawables.At(0), &camera.iconDrawer);
    EXPECT_EQ(drawables.At(1), &camera.targetDrawer);
    EXPECT_EQ(camera.iconDrawer.colour, 1u);
    EXPECT_EQ(camera.targetDrawer.colour, 2u);

    camera.SetSelected(true);
    // Emptied before the next Draw, so that the entry at index 0 is the one this call added.
    drawables.Clear();
    // The view now looks through this very camera, so its icon is left out and the target moves up
    // to index 0.
    context.camera = camera.ViewCamera();
    EXPECT_EQ(camera.Draw(context), 1);
    EXPECT_EQ(drawables.At(0), &camera.targetDrawer);
    EXPECT_EQ(camera.targetDrawer.colour, 3u);

    context.options = nullptr;
    context.camera = nullptr;
    drawables.Clear();
    // The camera is still selected from above, which is why the icon takes the dynamic colour and
    // not the normal one.
    camera.Draw(context);
    EXPECT_EQ(camera.iconDrawer.colour, ViewOptions{}.ColorDynamic) << "without options, their defaults";
}

TEST_F(CameraTest, DragsFollowTheQualifiersThenTheSelectedRow) {
    Camera camera;
    struct Case {
        uint32_t qualifiers;
        int32_t row;
        DragBinder* drag;
        // Bit mask of axes that may not move: 1 for X, 2 for Y and 4 for Z. A row for X alone
        // gives 6, for Y 5 and for Z 3; the row of a whole vector gives 0.
        uint32_t locks;
    };
    // The cases with a qualifier use the Zoom row, which has a drag of its own, to show that the
    // qualifier wins over it. Qualifiers 3 combine 1 and 2 and give the position drag, so 2 is
    // tested before 1. Rows without a drag return null.
    const std::vector<Case> cases = {
        {2, CameraRow::Zoom, &camera.positionDrag, 0},  {1, CameraRow::Zoom, &camera.rotationDrag, 0},
        {4, CameraRow::Zoom, &camera.targetDrag, 0},    {3, CameraRow::Zoom, &camera.positionDrag, 0},
        {0, CameraRow::Position, &camera.positionDrag, 0}, {0, CameraRow::PositionX, &camera.positionDrag, 6},
        {0, CameraRow::PositionY, &camera.positionDrag, 5}, {0, CameraRow::PositionZ, &camera.positionDrag, 3},
        {0, CameraRow::Orientation, &camera.rotationDrag, 0}, {0, CameraRow::Heading, &camera.rotationDrag, 6},
        {0, CameraRow::Bank, &camera.rotationDrag, 3},  {0, CameraRow::Zoom, &camera.zoomDrag, 0},
        {0, CameraRow::Target, &camera.targetDrag, 0},  {0, CameraRow::TargetY, &camera.targetDrag, 5},
        {0, CameraRow::Name, nullptr, 0},               {0, CameraRow::UseTarget, nullptr, 0},
        {0, CameraRow::Projection, nullptr, 0},         {8, 0, nullptr, 0},
    };
    for (const Case& c : cases) {
        DragBinder* drag = camera.BeginViewDrag(c.qualifiers, c.row);
        EXPECT_EQ(drag, c.drag) << c.qualifiers << " / row " << c.row;
        if (drag != nullptr) {
            // Several cases share one binder, so its locks are read before the next call sets them
            // anew.
            EXPECT_EQ(drag->locks, c.locks) << c.qualifiers << " / row " << c.row;
        }
    }
}

TEST_F(CameraTest, DragStepsAreATenthOfADegreeFiveThousandthsOfZoomAndAHundredthOfTheGrid) {
    Camera camera;
    const double heading = camera.frame.orientation.X.value;
    camera.BeginViewDrag(0, CameraRow::Orientation)->Apply(1, 10, 0, nullptr);
    // Ten steps of 0.1 degree make one degree, stored in radians as about 0.01745.
    EXPECT_NEAR(camera.frame.orientation.X.value - heading, 10 * 0.1 * 3.14159265359 / 180.0, 1e-12);
    const double zoom = camera.frame.zoom.value;
    camera.BeginViewDrag(0, CameraRow::Zoom)->Apply(1, 20, 0, nullptr);
    // Twenty steps of 0.005 add 0.1 to the zoom.
    EXPECT_NEAR(camera.frame.zoom.value - zoom, 0.1, 1e-12);

    ViewCamera front;
    front.type = ProjectionType::Orthographic;
    front.direction = ViewDirection::Front;
    ViewOptionsGroup view;
    view.grid.spacing = 2.0;
    // Update passes the spacing on to the global grid, where the drag picks it up; the options
    // group itself is never handed to the camera.
    view.Update(0.0, 1);
    camera.frame.position.SetValues(0.0, 0.0, 0.0);
    camera.BeginViewDrag(0, CameraRow::Position)->Apply(1, 1, 3, &front);
    // With a spacing of 2.0 a step is 0.02, so the offsets 1 and 3 become 0.02 in X and 0.06 in Y.
    EXPECT_NEAR(camera.frame.position.X.value, 0.02, 1e-12);
    EXPECT_NEAR(camera.frame.position.Y.value, 0.06, 1e-12);
    camera.BeginViewDrag(0, CameraRow::TargetX)->Apply(1, 5, 5, &front);
    // A new camera's target is at zero, so five steps of 0.02 give 0.1 outright.
    EXPECT_NEAR(camera.frame.target.X.value, 0.1, 1e-12);
    EXPECT_EQ(camera.frame.target.Y.value, 0.0) << "only X moves";
}

TEST_F(CameraTest, TheFolderCreatesACameraByItsCommandAndItsKey) {
    TreeDocument document;
    CameraGroup* folder = PlaceInDocument(document, new CameraGroup);
    EXPECT_EQ(folder->Name(), "Cameras");
    ASSERT_EQ(folder->Commands().size(), 1u);
    EXPECT_EQ(folder->Commands()[0].text, "Create");

    EXPECT_TRUE(folder->HandleMenu(CameraGroup::kCreateCommand, document));
    EXPECT_TRUE(folder->HandleKey(CameraGroup::kCreateKey, document));
    EXPECT_FALSE(folder->HandleMenu(1, document));
    EXPECT_FALSE(folder->HandleKey('c', document));
    // The folder accepts the command and the key first, and the cameras are looked for once the
    // posted messages have been delivered.
    DispatchPostedMessages(PostedDelivery::All);
    ASSERT_NE(folder->FirstChildGroup(), nullptr);
    PropertyGroup* second = folder->FirstChildGroup()->NextSiblingGroup();
    ASSERT_NE(second, nullptr);
    // Also shows that the two refused calls above created nothing.
    EXPECT_EQ(second->NextSiblingGroup(), nullptr) << "two cameras";
    EXPECT_STREQ(second->TypeName(), "Camera");
    EXPECT_EQ(document.NextSelected(SelectionWalk::Restart), second) << "the document selects what was created";
}

}  // namespace
