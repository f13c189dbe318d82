/*
 * Checks how a document keeps its selection, active item, changed node and status consistent while
 * items are selected, deleted, picked or reported by message. The fixture hands the sample tree to
 * the document and attaches a recorder, and Take returns the flags heard since the previous call,
 * so a test empties it before the step it measures. The raw node pointers from the sample tree
 * stay usable until their item is deleted; after that they serve only as values to compare or to
 * send.
 */
#include "document/TreeDocument.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "TestGroups.h"

namespace {

using Flags = std::vector<uint32_t>;

// The sample tree once Gravity has deleted itself.
constexpr const char* kWithoutGravity =
    "Folder:My Project(Camera:Camera,Folder:Forces(Item:Wind=0,Item:Drag=0),Camera:Camera 2)";

// The sample tree with a view that records the notifications.
class TreeDocumentTest : public ::testing::Test, protected SampleTree {
protected:
    void SetUp() override {
        // The document owns the nodes from here on. The recorder is attached afterwards, so it
        // hears nothing about the root being set.
        document.SetRoot(std::move(tree));
        document.AttachView(&view);
    }
    // Restart begins the walk and Continue resumes it from the place the document remembers, so
    // two walks over one document must not be interleaved.
    std::vector<PropertyGroup*> Selection() {
        std::vector<PropertyGroup*> items;
        for (PropertyGroup* item = document.NextSelected(SelectionWalk::Restart); item;
             item = document.NextSelected(SelectionWalk::Continue))
            items.push_back(item);
        return items;
    }
    // Send delivers at once and returns the document's answer: 1 when it acted on the item, 0 when
    // it ignored the message.
    int32_t Deliver(MessageId id, PropertyGroup* item) {
        return MessageNode::Send(&document, {id, PointerArg(item)});
    }

    TreeDocument document;
    FlagRecorder view;
};

}  // namespace

TEST_F(TreeDocumentTest, SelectingACameraMakesItActiveAndAControllerKeepsIt) {
    EXPECT_TRUE(document.Select(cam));
    EXPECT_EQ(view.Take(), (Flags{18}));
    EXPECT_TRUE(cam->IsSelected());
    EXPECT_EQ(document.ActiveItem(), cam);
    EXPECT_EQ(document.ActiveCamera(), &cam->camera);

    // The selection and the active item part ways here: gravity has no camera, so cam goes on
    // driving the view and the flags are 2 instead of 18.
    EXPECT_TRUE(document.Select(gravity));
    EXPECT_EQ(view.Take(), (Flags{2}));
    EXPECT_FALSE(cam->IsSelected()) << "the only selection";
    EXPECT_EQ(Selection(), (std::vector<PropertyGroup*>{gravity}));
    EXPECT_EQ(document.ActiveItem(), cam);

    document.SetActiveItem(drag);
    EXPECT_EQ(view.Take(), (Flags{})) << "an item without a camera cannot drive the view";
    document.SetActiveItem(cam2);
    EXPECT_EQ(view.Take(), (Flags{2}));
    EXPECT_EQ(document.ActiveCamera(), &cam2->camera);

    EXPECT_TRUE(document.Deselect(gravity));
    // The second call finds nothing to deselect and returns false, yet two notifications are heard
    // across the two calls.
    EXPECT_FALSE(document.Deselect(gravity));
    EXPECT_EQ(view.Take(), (Flags{2, 2}));
    EXPECT_FALSE(gravity->IsSelected());
}

// The selection moves to the next sibling, else the previous one, else the parent, and the
// notifications are: deselected, selected, tree changed.
TEST_F(TreeDocumentTest, DeletingTheSelectedItemSelectsItsNeighbour) {
    auto* only = AddChild(gravity, new TestItem("only"));
    struct Case {
        PropertyGroup* deleted;
        PropertyGroup* selected;
    };
    // The order of the cases matters, as each deletion changes the siblings of the next. Wind's
    // next sibling is drag; drag is then last, so its previous sibling gravity follows; only has
    // no siblings and falls back to its parent gravity.
    const Case cases[] = {{wind, drag}, {drag, gravity}, {only, gravity}};
    for (const Case& c : cases) {
        document.Select(c.deleted);
        view.Take();
        // The name is copied because the item is gone when the later messages print it. After the
        // deletion c.deleted is compared but not followed.
        const std::string name = c.deleted->Name().Text();
        EXPECT_TRUE(document.DeleteItem(c.deleted)) << name;
        EXPECT_EQ(view.Take(), (Flags{2, 2, 18})) << name;
        EXPECT_EQ(Selection(), (std::vector<PropertyGroup*>{c.selected})) << name;
        EXPECT_TRUE(c.selected->IsSelected()) << name;
        // The changed node is the parent of the deleted item, since the item itself can no longer
        // be pointed at.
        EXPECT_EQ(document.ChangedNode(), c.deleted == only ? gravity : forces) << name;
    }
    EXPECT_EQ(Describe(root), "Folder:My Project(Camera:Camera,Folder:Forces(Command:Gravity),Camera:Camera 2)");
}

TEST_F(TreeDocumentTest, DeletingAnUnselectedInactiveItemNotifiesOnlyTheTree) {
    document.Select(cam);
    view.Take();
    // Wind is neither selected nor active, so flag 2 is absent and cam keeps both roles.
    EXPECT_TRUE(document.DeleteItem(wind));
    EXPECT_EQ(view.Take(), (Flags{16}));
    EXPECT_EQ(document.ChangedNode(), forces);
    EXPECT_EQ(document.ActiveItem(), cam);
}

// Nothing may keep pointing into a deleted subtree: not the selection, not the active item,
// not its camera (ASan reports any later use).
TEST_F(TreeDocumentTest, DeletingAFolderReleasesTheSelectionAndActiveItemInside) {
    auto* inner = AddChild(forces, new TestCamera("inner"));
    // The active item and the selected item are different nodes of the same folder, so both have
    // to be released by one deletion. The folder itself is not selected, and no neighbour is
    // selected in its place.
    document.SetActiveItem(inner);
    document.Select(drag);
    view.Take();
    EXPECT_TRUE(document.DeleteItem(forces));
    EXPECT_EQ(view.Take(), (Flags{2, 18})) << "cam2, the folder's next sibling, takes over the view";
    EXPECT_EQ(document.ActiveItem(), cam2);
    EXPECT_EQ(document.SelectionCount(), 0u);

    // An active camera whose neighbours cannot drive the view leaves none.
    auto* holder = AddChild(root, new TestItem("holder"));
    // Lone has no siblings and its parent holder has no camera, so there is nothing to hand the
    // view to.
    auto* lone = AddChild(holder, new TestCamera("lone"));
    document.SetActiveItem(lone);
    view.Take();
    EXPECT_TRUE(document.DeleteItem(lone));
    EXPECT_EQ(document.ActiveItem(), nullptr);
    EXPECT_EQ(document.ActiveCamera(), nullptr);
    EXPECT_EQ(view.Take(), (Flags{18}));
    EXPECT_EQ(Describe(root), "Folder:My Project(Camera:Camera,Camera:Camera 2,Item:holder=0)");
}

TEST_F(TreeDocumentTest, TheRootAndItemsOutsideTheTreeAreNotDeleted) {
    EXPECT_FALSE(document.DeleteItem(root));
    EXPECT_FALSE(document.DeleteItem(nullptr));
    // The stray item lives on the stack, so the document has to refuse it for not being in the
    // tree; freeing it would be an error.
    TestItem stray("stray");
    EXPECT_FALSE(document.DeleteItem(&stray));
    EXPECT_EQ(view.Take(), (Flags{}));
    EXPECT_EQ(document.Root(), root);
}

TEST_F(TreeDocumentTest, ItemMessagesSelectDeleteAndMarkTheTree) {
    EXPECT_EQ(Deliver(MsgItemChanged, wind), 1);
    EXPECT_EQ(view.Take(), (Flags{16}));
    // A changed item is itself the changed node, whereas for a created or deleted one it is the
    // parent.
    EXPECT_EQ(document.ChangedNode(), wind);

    // The item joins the tree before the message is sent, because the document ignores messages
    // about items it does not find there.
    auto* created = AddChild(forces, new TestCamera("new"));
    EXPECT_EQ(Deliver(MsgItemCreated, created), 1);
    EXPECT_EQ(view.Take(), (Flags{18, 18}));
    EXPECT_EQ(document.ChangedNode(), forces);
    EXPECT_EQ(document.ActiveItem(), created);

    EXPECT_EQ(Deliver(MsgItemDelete, created), 1);
    EXPECT_EQ(Selection(), (std::vector<PropertyGroup*>{drag})) << "its previous sibling";
    EXPECT_EQ(document.ActiveItem(), nullptr) << "drag cannot drive the view";
}

// The messages carry raw pointers: a Delete key pressed twice, or a message posted for an
// item that is gone before it arrives, must not reach a freed item.
TEST_F(TreeDocumentTest, MessagesAboutItemsNoLongerInTheTreeAreIgnored) {
    EXPECT_TRUE(document.ItemKey(127, gravity));
    EXPECT_EQ(Describe(root), kWithoutGravity);
    view.Take();
    // The pointer is dangling by now, so the document may only compare it with the nodes it has,
    // not read through it.
    EXPECT_EQ(Deliver(MsgItemDelete, gravity), 0);
    EXPECT_FALSE(document.ItemKey(127, gravity));

    // Post only queues, so both messages are still waiting when drag is deleted and arrive when
    // their item no longer exists.
    MessageNode::Post(&document, {MsgItemChanged, PointerArg(drag)});
    MessageNode::Post(&document, {MsgItemCreated, PointerArg(drag)});
    document.DeleteItem(drag);
    // Drops the notifications of the deletion itself; whatever is heard afterwards would come from
    // the posted messages.
    view.Take();
    DispatchPostedMessages(PostedDelivery::All);
    EXPECT_EQ(view.Take(), (Flags{}));
    EXPECT_EQ(document.SelectionCount(), 0u);
}

TEST_F(TreeDocumentTest, MenuCommandsAndKeysReachTheItemWithTheDocumentAsListener) {
    // Sets a changed node beforehand to show that a menu command starts by clearing it.
    document.SetChangedNode(forces);
    EXPECT_TRUE(document.ItemMenu(1, gravity));
    EXPECT_EQ(gravity->menuCalls, (std::vector<int32_t>{1}));
    EXPECT_EQ(gravity->Name(), "renamed");
    EXPECT_EQ(document.ChangedNode(), gravity) << "cleared, then set by the item's message";
    EXPECT_FALSE(document.ItemKey(5, gravity));
    // Gravity does not handle key 5 and sends nothing, so the node cleared at the start of the
    // call stays null.
    EXPECT_EQ(document.ChangedNode(), nullptr);
    EXPECT_EQ(gravity->keyCalls, (std::vector<int32_t>{5}));
    EXPECT_TRUE(document.ItemMenu(0, gravity));
    EXPECT_EQ(Describe(root), kWithoutGravity);
}

TEST_F(TreeDocumentTest, PickingFallsBackToTheActiveItem) {
    // At 0.5 cam lies within the picked distance, while cam2 keeps its default of 2.0 and is
    // missed.
    cam->hitDistance = 0.5;
    EXPECT_TRUE(document.PickItem({}, {0, 0, 1}));
    EXPECT_EQ(view.Take(), (Flags{18}));
    EXPECT_EQ(Selection(), (std::vector<PropertyGroup*>{cam}));
    EXPECT_FALSE(document.PickItem({}, {0, 0, 1})) << "only the selected cam is hit; the active item is cam too";
    document.Select(gravity);
    view.Take();
    cam->hitDistance = 2.0;  // beyond the distance picked within: nothing is hit
    EXPECT_TRUE(document.PickItem({}, {0, 0, 1})) << "nothing unselected is hit: the active item";
    EXPECT_EQ(Selection(), (std::vector<PropertyGroup*>{cam}));
    EXPECT_EQ(view.Take(), (Flags{18}));

    TreeDocument empty;
    // With neither a tree to hit nor an active item to fall back on, the pick reports false.
    EXPECT_FALSE(empty.PickItem({}, {0, 0, 1}));
}

TEST_F(TreeDocumentTest, NewClearAndOpenLeaveAnEmptyIdleDocument) {
    // Gives the document a selection, an active item, a time and a status range, so that each
    // reset checked below has something to undo.
    document.Select(cam);
    document.SetTime(3.0);
    EXPECT_EQ(document.CurrentTime(), 3.0);
    document.Status().SetRange(5, 9);
    // Open on a document that was not cleared: the old tree goes first (LeakSanitizer).
    EXPECT_EQ(document.Open("file.zdp"), 1);
    EXPECT_EQ(document.FileName(), "file.zdp");
    EXPECT_EQ(document.Root(), nullptr);
    EXPECT_EQ(document.ActiveItem(), nullptr);
    EXPECT_EQ(document.SelectionCount(), 0u);
    EXPECT_EQ(document.CurrentTime(), 0.0);
    EXPECT_EQ(document.Status().Text(), "Idle");
    EXPECT_EQ(document.Status().Maximum(), 0u);
    EXPECT_FALSE(document.IsAttached(&view));

    document.SetRoot(std::make_unique<TestFolder>("again"));
    // Open detached the view, so it is attached again to show that New detaches it as well.
    document.AttachView(&view);
    EXPECT_EQ(document.New(), 1);
    EXPECT_EQ(document.Name(), "(unnamed)");
    EXPECT_EQ(document.Root(), nullptr);
    EXPECT_FALSE(document.IsAttached(&view));
}

TEST(StatusInfo, PositionIsLimitedToTheRangeAndEveryChangeIsNotified) {
    TreeDocument document;
    FlagRecorder view;
    document.AttachView(&view);
    StatusInfo& status = document.Status();
    // Setting the range also pulls the position into it, here up to the minimum of 10.
    status.SetRange(10, 20);
    EXPECT_EQ(status.Position(), 10u);
    struct Case {
        uint32_t asked;
        uint32_t kept;
    };
    // The values are unsigned, so 0xFFFFFFFF is a very large position limited to 20 and not a -1
    // limited to 10.
    for (const Case c : {Case{5, 10}, Case{25, 20}, Case{15, 15}, Case{0xFFFFFFFF, 20}}) {
        status.SetPosition(c.asked);
        EXPECT_EQ(status.Position(), c.kept) << c.asked;
    }
    status.SetText("Working");
    status.SetText(nullptr);
    EXPECT_EQ(status.Text(), "");
    // One range and four positions make five times 64, the two texts twice 32. A position that had
    // to be limited still notifies.
    EXPECT_EQ(view.Take(), (Flags{64, 64, 64, 64, 64, 32, 32}));
}

// Code that reports through the current status after its document is gone finds none.
TEST(StatusInfo, CurrentStatusBelongsToTheNewestLivingDocument) {
    auto first = std::make_unique<TreeDocument>();
    EXPECT_EQ(CurrentStatus(), &first->Status());
    {
        TreeDocument second;
        EXPECT_EQ(CurrentStatus(), &second.Status());
    }
    // The first document is still alive, but the current status does not return to it once the
    // newer one has gone.
    EXPECT_EQ(CurrentStatus(), nullptr);
    first.reset();
    EXPECT_EQ(CurrentStatus(), nullptr);
}
