/*
 * Drives the property rows for shapes, particle sources, object files and group links inside a
 * real sheet pane, checking both the edited values and what the controls show. The fixture selects
 * a test item in a document; the sheet binds its rows to that item's fields, so a choice or click
 * in an editor changes the item and reaches its Update with a row id. A test that changes the item
 * directly has to call BindItem again before it looks at the rows. Row heights follow a change of
 * type only after Paint.
 */
#include "document/ShapeGroups.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "SheetFieldTest.h"
#include "TestGroups.h"
#include "document/AffectedGroupsRow.h"
#include "document/ChangeFlags.h"
#include "document/PropertySheet.h"
#include "document/SceneNameList.h"
#include "document/SheetPane.h"
#include "engine/GeometryCache.h"
#include "engine/ItemFrame.h"
#include "engine/ObjectShape.h"
#include "engine/LayoutItem.h"
#include "engine/ParticleBuffer.h"
#include "engine/ParticleSource.h"
#include "host/panels/PanelPng.h"
#include "platform/SystemId.h"
#include "ui/ChoiceButton.h"
#include "ui/SheetBook.h"
#include "ui/LabelButton.h"
#include "ui/TextEdit.h"
#include "ui/ToolkitServices.h"

namespace {

// Normalised as text only, so building it needs no directory on disk. The tests compare the file
// names shown in the fields with these strings character for character.
const std::string kObjects = std::filesystem::path(ZD_TESTDATA_DIR "/lightwave/objects").lexically_normal().string();
// 266 points and 288 polygons, LWOB.
const std::string kSphere = kObjects + "/sphere_with_mat_gloss_10pc.lwo";
// 8 points and 6 polygons, LWOB.
const std::string kCube = kObjects + "/bluewithcylindrictexz.lwo";
// A newer object form that the cache refuses.
const std::string kLwo2 = kObjects + "/lwo2_boxuv.lwo";

// A controller with every composite value the rows edit; it records the rows it hears of.
class ShapeTestItem : public PropertyGroup {
public:
    const char* TypeName() const override { return "ShapeTestItem"; }
    // Appends one entry per notification, so the size of updates counts the edits heard and a
    // missing or doubled one makes a test fail. The time is dropped.
    uint32_t Update(double /*time*/, int32_t rowId) override {
        updates.push_back(rowId);
        return ChangeFlag::View3D;
    }

    // Belongs to the "Bounding Shape" row itself, while the rows below that one edit the bounds.
    Parameter used{1.0, 0.0, 1.0};
    ItemFrame bounds;
    ItemFrame collider;
    ParticleSource source;
    int32_t particleType = 0;
    // Shared by the types that take files, so the names outlast a change of particleType.
    ObjectSourceFiles files;
    GroupLinkList links;
    std::vector<int32_t> updates;
};

// The item's sheet: "Affected Particle Groups", "Bounding Shape", "Collider", "Source" and
// "Particle Type", bound to the cache of the test.
class ShapeTestSheet : public PropertySheet {
public:
    // Keeps a reference to the cache, which therefore has to outlive the sheet; the fixture holds
    // it as a member.
    ShapeTestSheet(Control* parent, GeometryCache& cache) : PropertySheet(parent), cache_(cache) {
        name = "ShapeTestItem";
        AddTitledColumn("Property");
        AddTitledColumn("Value");
    }

    void BuildRows() override {
        // A second call must not add the rows again: it would duplicate them and leave the
        // pointers below on the new set only.
        if (RootRow()) return;
        PropertyRow& root = MakeRootRow();
        // The calls run in the order the rows appear in. The pointers are for binding and for the
        // tests; nothing here deletes the rows.
        affected = &AddRow<AffectedGroupsRow>(root, "Affected Particle Groups");
        bounds = &AddRow<BoundingShapeGroup>(root, "Bounding Shape");
        collider = &AddRow<ShapeGroup>(root, "Collider");
        source = &AddRow<SourceShapeGroup>(root, "Source");
        particles = &AddRow<ObjectSourceHost>(root, "Particle Type");
    }
    void BindItem(PropertyGroup* item) override {
        PropertySheet::BindItem(item);
        // Read after the base has taken the item. With null, or an item of another type, the cast
        // gives null and every row below is bound to null, which drops the addresses of the
        // previous item.
        auto* edited = dynamic_cast<ShapeTestItem*>(EditedItem());
        affected->Bind(edited ? &edited->links : nullptr);
        bounds->Bind(edited ? &edited->used : nullptr, edited ? &edited->bounds : nullptr, &cache_);
        collider->Bind(edited ? &edited->collider : nullptr, &cache_);
        source->Bind(edited ? &edited->source : nullptr, &cache_);
        particles->Bind(edited ? &edited->particleType : nullptr, edited ? &edited->files : nullptr);
        PlaceTopRows();
    }
    // Translates the address of a changed value into the id of the row that edits it. The item
    // must be a ShapeTestItem, as the cast isn't checked; an address that isn't in the table gives
    // 0.
    int32_t RowOfField(PropertyGroup* item, const void* value) override {
        auto* edited = static_cast<ShapeTestItem*>(item);
        // The frame's own address stands for its Parent row and the address of the shape inside it
        // for the Shape Type row. The type and the files of the particle source share one row.
        const std::pair<const void*, PropertyRow*> rows[] = {
            {&edited->bounds, &bounds->Placement().Parent()}, {&edited->bounds.shape, &bounds->Type()},
            {&edited->source, &source->Type()},              {&edited->particleType, particles},
            {&edited->files, particles},
        };
        // The first match wins, so the order of the table would decide between two equal
        // addresses.
        for (const auto& [address, row] : rows)
            if (address == value) return row->RowId();
        return 0;
    }

    // Null until BuildRows has run; BindItem and RowOfField use them without a check.
    AffectedGroupsRow* affected = nullptr;
    BoundingShapeGroup* bounds = nullptr;
    ShapeGroup* collider = nullptr;
    SourceShapeGroup* source = nullptr;
    ObjectSourceHost* particles = nullptr;

private:
    GeometryCache& cache_;
};

// The item's sheet in a sheet pane 400 x 300 over a document whose root holds the particle
// group folder with "First", "Second" and "Third", and the item, selected. The cache finds
// the host's images.
class ShapeRowsTest : public SheetFieldTest {
protected:
    // When this returns, the rows are built and bound to the item, so a test can use itemSheet's
    // pointers at once.
    void SetUp() override {
        SheetFieldTest::SetUp();
        // The recording sheet of the base covers the same 400 x 300 area, so it makes room for the
        // pane.
        sheet->SetHidden(true);
        cache.SetGlobalLookup(host->Lookup());
        pane = new SheetPane(panel.get());
        pane->Build();
        // The edges are inclusive: 0 to 399 is 400 pixels wide and 0 to 299 is 300 high.
        pane->SetRect({0, 399, 0, 299});
        itemSheet = new ShapeTestSheet(pane->Book(), cache);
        pane->AddSheet(itemSheet);
        auto root = std::make_unique<PropertyGroup>();
        auto* folder = AddChild(root.get(), new TestGroupFolder);
        for (const char* name : {"First", "Second", "Third"}) groups.push_back(AddChild(folder, new TestParticleGroup(name)));
        item = AddChild(root.get(), new ShapeTestItem);
        document = std::make_unique<TreeDocument>();
        // Moving the pointer leaves the objects where they are, so item and groups stay valid for
        // as long as the document lives.
        document->SetRoot(std::move(root));
        document->AttachView(pane);
        // Comes after the view is attached and the sheet added, so that the selection reaches the
        // sheet and binds its rows.
        document->Select(item);
        Paint();
    }
    void TearDown() override {
        // The document goes first, while the pane attached to it still exists; the base then
        // destroys the panel and the pane with it. From here on item and groups point at nothing.
        document.reset();
        // The list is not part of the fixture, so names left in it would turn up in the next test,
        // and one of them expects a scene without images.
        ImageNames().Clear();
        SheetFieldTest::TearDown();
    }
    static bool HaveObjects() { return std::filesystem::is_directory(kObjects); }
    static std::string Text(const TextEdit* edit) { return edit ? edit->GetText().Text() : "<none>"; }
    // The row expanded in the sheet, its editor placed and laid out.
    void Open(PropertyRow& row) {
        itemSheet->Expand(&row);
        Paint();
    }
    // The next file request answers with the path; then the field's "File..." is clicked.
    void BrowseTo(LabelButton* button, const std::string& path) {
        // A failed ASSERT in a helper leaves only the helper; the calling test carries on with its
        // next line.
        ASSERT_NE(button, nullptr);
        // The answer has to be waiting before the click, because Click also delivers what the
        // press posted and the request is made by the time it returns.
        host->FileRequests().QueueAnswer(path);
        Click(*button);
    }
    // Message boxes go to the host's messages, as on a render node.
    void TellTheHost() {
        // The registry gets the address of the member, so the id has to stay alive while the host
        // can look it up. Refresh must follow, so that the toolkit sees the new id.
        host->Registry().Publish(SystemId::kName, &renderNode_);
        ToolkitServices::Refresh();
    }
    // The first line of every message the host showed since the last call.
    std::vector<std::string> HostMessages() {
        std::vector<std::string> lines;
        const auto& messages = host->Messages().Messages();
        // Starts where the last call stopped: after one message messagesSeen_ is 1, and a call
        // with nothing new returns an empty list.
        for (size_t index = messagesSeen_; index < messages.size(); ++index) lines.push_back(messages[index].line1);
        messagesSeen_ = messages.size();
        return lines;
    }
    // Paints first, so that changes still waiting for a layout are in the picture. It compares
    // nothing.
    void Screenshot(const std::string& shot) {
        Paint();
        WritePanelScreenshot(*panel, shot);
    }

    GeometryCache cache;
    SheetPane* pane = nullptr;  // a child of the panel
    ShapeTestSheet* itemSheet = nullptr;
    std::unique_ptr<TreeDocument> document;
    ShapeTestItem* item = nullptr;  // the document's
    std::vector<TestParticleGroup*> groups;

private:
    const SystemId renderNode_{kSystemRenderNode};
    size_t messagesSeen_ = 0;
};

TEST_F(ShapeRowsTest, GroupRowsHoldTheirChildrenInOrderAndUnbindThemTogether) {
    // Walks the sibling links from the first child, so a row that is missing, added or out of
    // order changes the list. Negate belongs to the bounding shape alone, Ordered and Use Normals
    // to the source alone.
    auto labels = [](const PropertyRow& group) {
        std::vector<std::string> texts;
        for (const PropertyRow* row = group.FirstChildRow(); row; row = row->NextSiblingRow())
            texts.push_back(row->Label());
        return texts;
    };
    using Labels = std::vector<std::string>;
    EXPECT_EQ(labels(*itemSheet->bounds),
              (Labels{"Parent", "Position", "Orientation", "Scale", "Negate", "Shape Type"}));
    EXPECT_EQ(labels(*itemSheet->collider), (Labels{"Parent", "Position", "Orientation", "Scale", "Shape Type"}));
    EXPECT_EQ(labels(*itemSheet->source),
              (Labels{"Parent", "Position", "Orientation", "Scale", "Ordered", "Use Normals", "Shape Type"}));
    EXPECT_TRUE(itemSheet->bounds->ShowsChangingValue());
    // The editors are compared by address: they have to edit the item's own fields.
    EXPECT_EQ(itemSheet->bounds->ParameterEditor()->BoundParameter(), &item->used);
    EXPECT_EQ(itemSheet->source->UseNormals().ParameterEditor()->BoundParameter(), &item->source.UseNormals);
    EXPECT_EQ(itemSheet->collider->Type().ShapeEditor()->BoundShape(), &item->collider.shape);
    EXPECT_EQ(itemSheet->source->Type().SourceEditor()->BoundSource(), &item->source);

    // Goes through the sheet's null path, which has to reach the nested rows as well as the top
    // ones.
    itemSheet->BindItem(nullptr);
    EXPECT_FALSE(itemSheet->bounds->Placement().Parent().ItemChoice()->IsEnabled());
    EXPECT_EQ(itemSheet->bounds->Negate().ParameterEditor()->BoundParameter(), nullptr);
    EXPECT_FALSE(itemSheet->bounds->Type().ShapeEditor()->IsEnabled());
    EXPECT_FALSE(itemSheet->source->Type().SourceEditor()->IsEnabled());
    EXPECT_FALSE(itemSheet->particles->ObjectSourceEditor()->TypeChoice().IsEnabled());
}

// The parent goes through the placement's adopt: the reference it held is the one released,
// and the item hears of the Parent row.
TEST_F(ShapeRowsTest, ChoosingAParentHandsTheChosenItemToThePlacement) {
    Open(*itemSheet->bounds);
    ChoiceButton& parents = itemSheet->bounds->Placement().Parent().ItemChoice()->Button();
    // One entry for no parent, then Alpha, Beta and Gamma, so index 2 is Beta and index 0 clears
    // the parent.
    ASSERT_EQ(parents.ItemCount(), 4);
    Choose(parents, 2);
    ASSERT_NE(item->bounds.Parent(), nullptr);
    EXPECT_EQ(item->bounds.Parent()->name.Text(), std::string("Beta"));
    // The base's set-up released what it acquired, so the single item counted here is the one the
    // placement holds. Replacing Beta by Gamma has to release one and acquire one, which leaves
    // the count at 1.
    EXPECT_EQ(registry.Count(), 1);
    Choose(parents, 3);
    EXPECT_EQ(item->bounds.Parent()->name.Text(), std::string("Gamma"));
    EXPECT_EQ(registry.Count(), 1) << "Beta went back";
    Choose(parents, 0);
    EXPECT_EQ(item->bounds.Parent(), nullptr);
    EXPECT_EQ(registry.Count(), 0);
    const int32_t parentRow = itemSheet->bounds->Placement().Parent().RowId();
    // Three choices give three notifications; clearing the parent counts like setting one.
    EXPECT_EQ(item->updates, (std::vector<int32_t>{parentRow, parentRow, parentRow}));
}

// Box to LW Object and back: the row grows to three lines with the file and the tree's size,
// a real object fills them in with the sheet's progress, and the row shrinks again.
TEST_F(ShapeRowsTest, AShapeSwitchedToAnObjectGrowsAndShowsItsFileAndTree) {
    // Set behind the sheet's back, so the item is bound again to bring the editor up to date.
    item->bounds.shape.SetType(ShapeType::Box);
    itemSheet->BindItem(item);
    Open(*itemSheet->bounds);
    ShapeTypeField& field = *itemSheet->bounds->Type().ShapeEditor();
    EXPECT_EQ(field.TypeChoice().Label(), "Box");
    EXPECT_EQ(field.Row()->height, 19);
    EXPECT_EQ(field.FileButton(), nullptr);

    Choose(field.TypeChoice(), 2);
    EXPECT_EQ(item->bounds.shape.Type(), ShapeType::Object);
    // Three lines of 19 make 57. The field asks for the new height at once, but the row has it
    // only after the grid is laid out by Paint.
    EXPECT_EQ(field.MinHeight(), 57);
    Paint();
    EXPECT_EQ(field.Row()->height, 57) << "the grid laid the row out again";
    ASSERT_NE(field.FileButton(), nullptr);
    EXPECT_EQ(field.FileButton()->Label(), "File...");
    EXPECT_EQ(Text(field.FileText()), "(no file)");
    EXPECT_EQ(Text(field.InfoText()), "BSP Nodes:0");
    EXPECT_EQ(item->updates, (std::vector<int32_t>{itemSheet->bounds->Type().RowId()}));
    Screenshot("shape-object-empty");

    // Only this part needs the shared objects. Without them the test still checks the empty object
    // and the way back to Box.
    if (HaveObjects()) {
        BrowseTo(field.FileButton(), kSphere);
        ASSERT_FALSE(host->FileRequests().Requests().empty());
        const auto& request = host->FileRequests().Requests().back();
        EXPECT_EQ(request.title, "Open");
        EXPECT_EQ(request.folder, "Objects");
        EXPECT_EQ(request.pattern, "*.*");
        EXPECT_EQ(Text(field.FileText()), kSphere);
        // Takes a reference of its own to the tree, which has to be released again below. The
        // expected node count is read from the tree, so the check does not depend on how the tree
        // was split.
        CollisionTree* tree = cache.GetCollisionTree(kSphere.c_str());
        ASSERT_NE(tree, nullptr);
        ASSERT_NE(tree->root, nullptr);
        EXPECT_EQ(Text(field.InfoText()), "BSP Nodes:" + std::to_string(tree->root->CountNodes()));
        cache.ReleaseCollisionTree(tree);
        EXPECT_EQ(document->Status().Text().Text(), std::string("Collision Structure Done"));
        EXPECT_FALSE(static_cast<bool>(cache.progress)) << "the progress is cleared after the load";
        // One notification for the change of type and one for the file.
        EXPECT_EQ(item->updates.size(), 2u);
        Screenshot("shape-object-sphere");
    }

    // The file and info controls are gone as soon as the type changes; the row's height drops back
    // from 57 to 19 with the next Paint.
    Choose(field.TypeChoice(), 1);
    EXPECT_EQ(item->bounds.shape.Type(), ShapeType::Box);
    EXPECT_EQ(field.FileButton(), nullptr);
    EXPECT_EQ(field.InfoText(), nullptr);
    Paint();
    EXPECT_EQ(field.Row()->height, 19);
}

// A refused file is reported, leaves the shape without a tree, and the item still hears.
TEST_F(ShapeRowsTest, AFileThatDoesNotLoadIsReportedAndStillNotified) {
    if (!HaveObjects()) GTEST_SKIP() << "no shared test data at " << kObjects;
    item->bounds.shape.SetType(ShapeType::Object);
    item->source.type = SourceType::ObjectFaces;
    itemSheet->BindItem(item);
    Open(*itemSheet->bounds);
    // Has to come before the first refused file, or its message would not be found among the
    // host's.
    TellTheHost();
    ShapeTypeField& shape = *itemSheet->bounds->Type().ShapeEditor();
    using Lines = std::vector<std::string>;
    BrowseTo(shape.FileButton(), kLwo2);
    EXPECT_EQ(HostMessages(), Lines{"Could not load file."});
    // The shape keeps its object; only the tree is absent, and the file text falls back to "(no
    // file)".
    EXPECT_FALSE(item->bounds.shape.Object()->HasTree());
    EXPECT_EQ(Text(shape.FileText()), "(no file)");
    itemSheet->Collapse(itemSheet->bounds);
    Open(*itemSheet->source);
    SourceShapeField& source = *itemSheet->source->Type().SourceEditor();
    BrowseTo(source.FileButton(), kLwo2);
    EXPECT_EQ(HostMessages(), Lines{"Could not load file."});
    // One entry per refused file, in the order they were tried: the notification does not depend
    // on the load succeeding.
    EXPECT_EQ(item->updates,
              (std::vector<int32_t>{itemSheet->bounds->Type().RowId(), itemSheet->source->Type().RowId()}));

    // An empty answer stands for a cancelled request. Unlike a refused file it gives neither a
    // message nor a notification, so the count stays at 2.
    host->FileRequests().QueueAnswer(std::nullopt);
    Click(*source.FileButton());
    EXPECT_EQ(HostMessages(), Lines{}) << "a cancelled request loads nothing";
    EXPECT_EQ(item->updates.size(), 2u);
}

// Every source type: its controls and its row's height.
TEST_F(ShapeRowsTest, SourceTypesShowTheirOwnControls) {
    struct Case {
        // Serves both as the entry in the menu and as the number of the source type, which the
        // test compares after each choice.
        int32_t index;
        int32_t height;
        bool file;
        bool bitmap;
    };
    Open(*itemSheet->source);
    SourceShapeField& field = *itemSheet->source->Type().SourceEditor();
    EXPECT_EQ(field.TypeChoice().Label(), "Ellipse Volume");
    // Ends on a plain type after the bitmap one, so controls that were shown have to disappear and
    // the height has to fall from 58 to 19.
    for (const Case& c : {Case{1, 19, false, false}, Case{4, 57, true, false}, Case{5, 57, true, false},
                          Case{6, 58, false, true}, Case{2, 19, false, false}}) {
        // Adds the index to each failure message, since all cases fail on the same lines.
        SCOPED_TRACE(c.index);
        Choose(field.TypeChoice(), c.index);
        EXPECT_EQ(static_cast<int32_t>(item->source.type), c.index);
        Paint();
        EXPECT_EQ(field.Row()->height, c.height);
        EXPECT_EQ(field.FileButton() != nullptr, c.file);
        EXPECT_EQ(field.FileText() != nullptr, c.file);
        EXPECT_EQ(field.InfoText() != nullptr, c.file || c.bitmap);
        EXPECT_EQ(field.BitmapChoice() != nullptr, c.bitmap);
        if (c.file) {
            EXPECT_EQ(Text(field.FileText()), "(none)");
        }
        if (c.file || c.bitmap) {
            EXPECT_EQ(Text(field.InfoText()), "n/a");
        }
        if (c.bitmap) {
            EXPECT_FALSE(field.BitmapChoice()->IsEnabled()) << "the scene has no images";
            EXPECT_EQ(field.BitmapChoice()->Label(), "(no bitmap)");
            Screenshot("source-bitmap-none");
        }
    }
}

// Real objects give their counts; the next request starts from the name the last one left.
TEST_F(ShapeRowsTest, SourceObjectsShowTheirCountsAndTheNextRequestStartsFromTheLastName) {
    if (!HaveObjects()) GTEST_SKIP() << "no shared test data at " << kObjects;
    item->source.type = SourceType::ObjectVertices;
    itemSheet->BindItem(item);
    Open(*itemSheet->source);
    SourceShapeField& field = *itemSheet->source->Type().SourceEditor();
    BrowseTo(field.FileButton(), kSphere);
    EXPECT_EQ(Text(field.FileText()), kSphere);
    EXPECT_EQ(Text(field.InfoText()), "Points:266");
    Screenshot("source-vertices-sphere");

    // The change of type clears the file from the source, yet the name of the sphere is still used
    // to start the next request.
    Choose(field.TypeChoice(), 5);
    EXPECT_EQ(Text(field.FileText()), "(none)") << "a new type holds no file";
    BrowseTo(field.FileButton(), kCube);
    EXPECT_EQ(Text(field.InfoText()), "Polygons:6");
    const auto& requests = host->FileRequests().Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].pattern, "*.*");
    // Only the file name without its folder becomes the pattern; the first request, with no
    // earlier name, had "*.*".
    EXPECT_EQ(requests[1].pattern, std::filesystem::path(kSphere).filename().string());
}

// The menu lists the names of the scene's images, while the pixels come from the host through the
// cache. A name can therefore be listed without an image behind it, and the test tries both cases.
TEST_F(ShapeRowsTest, ABitmapSourceLoadsTheChosenImage) {
    HostImage image{"Strip.png", 3, 2, {}};
    // Three bytes per pixel: 3 columns x 2 rows x 3 gives 18 bytes.
    image.rgb.assign(3 * 2 * 3, 100);
    host->Images().Add(image);
    // Listed but not added to the host. It is entry 0 of the menu and Strip.png entry 1; the menu
    // counts positions, not the ids 1 and 2.
    ImageNames().Add(1, "Missing.png");
    ImageNames().Add(2, "Strip.png");
    item->source.type = SourceType::Bitmap;
    itemSheet->BindItem(item);
    Open(*itemSheet->source);
    SourceShapeField& field = *itemSheet->source->Type().SourceEditor();
    ASSERT_NE(field.BitmapChoice(), nullptr);
    EXPECT_TRUE(field.BitmapChoice()->IsEnabled());
    Choose(*field.BitmapChoice(), 1);
    EXPECT_EQ(field.BitmapChoice()->Label(), "Strip.png");
    EXPECT_EQ(Text(field.InfoText()), "Rows:2 Cols:3");
    EXPECT_EQ(item->source.FileName(), std::string("Strip.png"));
    Screenshot("source-bitmap-strip");
    // Starts from a loaded image, so the label and the counts have to be reset and not just left
    // alone.
    Choose(*field.BitmapChoice(), 0);
    EXPECT_EQ(field.BitmapChoice()->Label(), "(no bitmap)") << "an image the host does not have";
    EXPECT_EQ(Text(field.InfoText()), "n/a");
}

// Sub-Objects collect files and Polygons keep one; switching keeps the names.
TEST_F(ShapeRowsTest, ObjectSourcesKeepOneFileOrAListOfThem) {
    Open(*itemSheet->particles);
    ObjectSourceField& field = *itemSheet->particles->ObjectSourceEditor();
    EXPECT_EQ(field.TypeChoice().Label(), "Points");
    EXPECT_EQ(field.FileButton(), nullptr);
    // Entry 3 is Sub-Objects, 2 is Polygons and 0 is Points.
    Choose(field.TypeChoice(), 3);
    EXPECT_EQ(item->particleType, 3);
    ASSERT_NE(field.FileButton(), nullptr);
    EXPECT_EQ(field.FileButton()->Label(), "Add...");
    EXPECT_FALSE(field.ClearAllButton()->IsEnabled());
    // The paths are made up: only the names are collected here, so the test runs without the
    // shared objects.
    BrowseTo(field.FileButton(), "/objects/a.lwo");
    BrowseTo(field.FileButton(), "/objects/b.lwo");
    EXPECT_EQ(host->FileRequests().Requests().back().pattern, "*.lwo");
    EXPECT_EQ(item->files, (ObjectSourceFiles{"/objects/a.lwo", "/objects/b.lwo"}));
    EXPECT_EQ(field.FileList()->Label(), "(2 Object Sources)");
    EXPECT_EQ(field.FileList()->ItemCount(), 2);
    EXPECT_TRUE(field.ClearAllButton()->IsEnabled());
    Choose(*field.FileList(), 1);
    EXPECT_EQ(field.FileList()->Label(), "(2 Object Sources)") << "the list shows its size, not an entry";
    Paint();
    // Three lines of 19 for the list; with a single file, below, two lines make 38.
    EXPECT_EQ(field.Row()->height, 57);
    Screenshot("object-source-subobjects");

    Choose(field.TypeChoice(), 2);
    EXPECT_EQ(field.FileButton()->Label(), "File...");
    // Polygons shows the first of the two names, and the second stays in the item until another
    // file is picked.
    EXPECT_EQ(Text(field.FileText()), "/objects/a.lwo");
    EXPECT_EQ(field.ClearAllButton(), nullptr);
    Paint();
    EXPECT_EQ(field.Row()->height, 38);
    Screenshot("object-source-polygons");
    BrowseTo(field.FileButton(), "/objects/c.lwo");
    // Picking a file for Polygons replaces the whole list, so two names become one.
    EXPECT_EQ(item->files, (ObjectSourceFiles{"/objects/c.lwo"}));

    Choose(field.TypeChoice(), 0);
    EXPECT_EQ(field.FileButton(), nullptr);
    EXPECT_EQ(item->files.size(), 1u) << "the names stay";
    Choose(field.TypeChoice(), 3);
    Click(*field.ClearAllButton());
    EXPECT_TRUE(item->files.empty());
    EXPECT_EQ(field.FileList()->Label(), "(0 Object Sources)");
    const int32_t row = itemSheet->particles->RowId();
    // Builds a list of the same length filled with the row's id, so every entry has to be that
    // row. An empty list would pass too, which is why the size is checked as well.
    EXPECT_EQ(item->updates, std::vector<int32_t>(item->updates.size(), row));
    // Five choices of type (3, 2, 0 and 3 again make four, plus none for the list entry) would not
    // add up alone: four type changes, three picked files and one Clear All give 8.
    EXPECT_EQ(item->updates.size(), 8u);
}

// One on/off row per link, named after the folder's group it points at; a link to a group
// outside the folder has no name.
TEST_F(ShapeRowsTest, TheAffectedGroupsRowFollowsItsLinks) {
    ParticleBuffer stray;
    // The casts give the braced list one element type, as &stray is a plain ParticleBuffer
    // pointer. The order 2, 0, 1 differs from the folder's, which shows that the rows follow the
    // links.
    for (ParticleBuffer* group : {static_cast<ParticleBuffer*>(groups[2]), static_cast<ParticleBuffer*>(groups[0]),
                                  static_cast<ParticleBuffer*>(groups[1]), &stray})
        item->links.push_back(std::make_unique<GroupLink>(*group));
    itemSheet->BindItem(item);
    Open(*itemSheet->affected);
    auto shown = [&] {
        std::vector<std::string> labels;
        for (PropertyRow* row = itemSheet->affected->FirstChildRow(); row; row = row->NextSiblingRow()) {
            // EXPECT and not ASSERT, because the lambda returns a value and ASSERT can only leave
            // a function that returns void.
            EXPECT_EQ(row->ParentGrid(), itemSheet) << row->Label();
            labels.push_back(row->Label());
        }
        return labels;
    };
    EXPECT_EQ(shown(), (std::vector<std::string>{"Third", "First", "Second", ""}));
    Screenshot("affected-groups");
    auto* first = dynamic_cast<ParameterRow*>(itemSheet->affected->FirstChildRow());
    ASSERT_NE(first, nullptr);
    // The row edits the link itself, not a copy of its value.
    EXPECT_EQ(first->ParameterEditor()->BoundParameter(), item->links[0].get());

    // Destroys the links of three bound rows, so the item is bound again before anything paints.
    // The link that remains is the one to the stray group, hence the single empty label.
    item->links.erase(item->links.begin(), item->links.begin() + 3);
    itemSheet->BindItem(item);
    EXPECT_EQ(shown(), (std::vector<std::string>{""}));
    itemSheet->affected->Bind(nullptr);
    EXPECT_EQ(itemSheet->affected->FirstChildRow(), nullptr);
}

// Outside a document the row has nowhere to find the groups.
TEST_F(SheetFieldTest, TheAffectedGroupsRowOfASheetWithoutADocumentHasNoRows) {
    ParticleBuffer group;
    GroupLinkList links;
    links.push_back(std::make_unique<GroupLink>(group));
    // Made without AddRow, so the test itself creates the editor and deletes the row. The group is
    // declared before the links and so outlives them.
    auto* row = new AffectedGroupsRow(sheet);
    row->CreateEditor();
    row->Bind(&links);
    EXPECT_EQ(row->FirstChildRow(), nullptr);
    delete row;
}

}  // namespace
