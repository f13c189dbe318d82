/*
 * Builds the property sheets of six action kinds one after another in a pane and checks them from
 * two sides. One test compares the label and id of the rows in a sheet with a table written out
 * here and saves a screenshot. The other picks an entry in a choice row, then follows it into the
 * action's enum, the bytes the item writes, and a second item read from those bytes and bound to
 * the same sheet. Both go through Show, which rebuilds pane, sheet, group, item and document, so
 * the pointers from one call are stale after the next.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ControllerFixtures.h"
#include "SheetFieldTest.h"
#include "SheetRowIds.h"
#include "TestGroups.h"
#include "document/OptionFields.h"
#include "document/OptionRows.h"
#include "document/ParameterRow.h"
#include "document/SheetPane.h"
#include "document/ValueRows.h"
#include "engine/CurrentSimulation.h"
#include "engine/ParticleBuffer.h"
#include "engine/Simulation.h"
#include "host/panels/PanelPng.h"
#include "project/Collision.h"
#include "project/CollisionSheet.h"
#include "project/DeathWish.h"
#include "project/DeathWishSheet.h"
#include "project/Hair.h"
#include "project/HairSheet.h"
#include "project/Mimic.h"
#include "project/MimicSheet.h"
#include "project/Shader.h"
#include "project/ShaderSheet.h"
#include "project/Spawner.h"
#include "project/SpawnerSheet.h"
#include "ui/ChoiceButton.h"
#include "ui/SheetBook.h"
#include "ui/UnitField.h"

namespace {

// Ties an item type to its sheet type and to the rows expected there. The shot text is both the
// screenshot's name and the key by which the choice test finds its kind.
struct SheetKind {
    const char* shot;
    // Returns a new item that the caller must own: Show gives it to the document's tree, the
    // choice test puts it into a unique_ptr.
    std::function<PropertyGroup*()> item;
    std::function<PropertySheet*(Control* book)> sheet;
    std::vector<std::string> rows;  // "label=id" in pre-order
};

// The two lambdas capture nothing, since Item and Sheet are fixed by the template arguments. Kinds
// of different types therefore fit into one vector behind the same two function signatures.
template <class Item, class Sheet>
SheetKind Kind(const char* shot, std::vector<std::string> rows) {
    return {shot, [] { return new Item; }, [](Control* book) { return new Sheet(book); }, std::move(rows)};
}

// Expected rows of a source block, whose ids do not follow the order of the rows. The block opens
// and closes with the same id, type, while the fifteen labels between count up from parent. With
// type 35 and parent 20, Parent is 20, Use Normals is 34, and both Source and Shape Type are 35.
const std::vector<std::string> kSource(int32_t type, int32_t parent) {
    std::vector<std::string> rows = {"Source=" + std::to_string(type)};
    const char* labels[] = {"Parent", "Position", "X", "Y", "Z", "Orientation", "Heading", "Pitch", "Bank",
                            "Scale", "X", "Y", "Z", "Ordered", "Use Normals"};
    // The post-increment gives the first label the parent id itself.
    for (const char* label : labels) rows.push_back(std::string(label) + "=" + std::to_string(parent++));
    rows.push_back("Shape Type=" + std::to_string(type));
    return rows;
}

// Rows that the hair and spawner sheets share, with the source block in the middle. The numbers
// passed in are those that differ between the two; birth is the label of row 3, the one text that
// differs. Inherit Velocity=6 comes after the speeds 7 and 8 because the list is in display order,
// not in id order.
std::vector<std::string> EmitterRows(int32_t source, int32_t parent, int32_t size, const char* birth) {
    std::vector<std::string> rows = {"Name=1", "Affected Particle Groups=2", "PGROUP=0"};
    for (const std::string& row : kSource(source, parent)) rows.push_back(row);
    // The elements must all be std::string for the braced list to have one element type, which is
    // why plain literals are wrapped.
    for (const std::string& row :
         {std::string(birth) + "=3", "Minimum Size Factor=" + std::to_string(size),
          "Maximum Size Factor=" + std::to_string(size + 1), std::string("Initial Color=4"),
          std::string("Color From Source=5"), std::string("Minimum Speed=7"), std::string("Maximum Speed=8"),
          std::string("Inherit Velocity=6"), std::string("Minimum Angle=9"), std::string("Maximum Angle=10"),
          std::string("Conic Basis Direction=11"), std::string("Heading=12"), std::string("Pitch=13"),
          std::string("Bank=14")})
        rows.push_back(row);
    return rows;
}

// Takes the rows by value, so the list passed in can be extended and returned without touching the
// caller's copy.
std::vector<std::string> Plus(std::vector<std::string> rows, std::initializer_list<const char*> more) {
    rows.insert(rows.end(), more.begin(), more.end());
    return rows;
}

// The ids are written out by hand so that a renumbered row shows up as a difference. In the hair
// sheet the parts interlock: 1 to 14 are the common rows, 15 to 19 the strand rows added at the
// end, 20 to 34 the source's inner rows, 35 the source itself, and 36 and 37 the size factors.
// Changing one range means moving those above it. The group's row has id 0 in each list.
std::vector<SheetKind> SheetKinds() {
    return {
        Kind<FountainHair, HairSheet>(
            "hair-sheet", Plus(EmitterRows(35, 20, 36, "Growth Rate"),
                               {"Strand Count=15", "Anchor Roots=16", "Use Constraints=17", "Linear Strength=18",
                                "Angular Strength=19"})),
        Kind<FountainSpawner, SpawnerSheet>(
            "spawner-sheet", Plus(EmitterRows(37, 22, 38, "Birth Rate"),
                                  {"Use Strands=15", "Strand Roots=16", "Test Particle Groups=17", "PGROUP=0",
                                   "Test Parameter=18", "Test Value Min.=19", "Test Value Max.=20",
                                   "Inherit Test Particle=21"})),
        Kind<Collision, CollisionSheet>(
            "collision-sheet",
            {"Name=1", "Affected Particle Groups=2", "PGROUP=0", "Elasticity=3", "Roughness=4", "Color=5",
             "Color Duration=6", "Always Reset Collision Age=7", "Avoid Time=8", "Avoid Strength=9", "Stickiness=10",
             "Collision Shape=11", "Parent=12", "Position=13", "X=14", "Y=15", "Z=16", "Orientation=17", "Heading=18",
             "Pitch=19", "Bank=20", "Scale=21", "X=22", "Y=23", "Z=24", "Shape Type=25"}),
        Kind<DeathWish, DeathWishSheet>(
            "death-wish-sheet",
            {"Name=1", "Affected Particle Groups=2", "PGROUP=0", "Death By=3", "Death Value=4", "Probability=5",
             "Fade Duration=6", "Bounding Shape=7", "Parent=8", "Position=9", "X=10", "Y=11", "Z=12",
             "Orientation=13", "Heading=14", "Pitch=15", "Bank=16", "Scale=17", "X=18", "Y=19", "Z=20", "Negate=22",
             "Shape Type=21"}),
        Kind<Shader, ShaderSheet>("shader-sheet", {"Name=1", "Affected Particle Groups=2", "PGROUP=0",
                                                   "Independant Variable=3", "Color Path=4"}),
        Kind<Mimic, MimicSheet>(
            "mimic-sheet",
            {"Name=1", "Affected Particle Groups=2", "PGROUP=0", "X Enable=3", "X Value=4", "Y Enable=5", "Y Value=6",
             "Z Enable=7", "Z Value=8", "Heading Enable=9", "Heading Value=10", "Pitch Enable=11", "Pitch Value=12",
             "Bank Enable=13", "Bank Value=14", "Size Enable=15", "Size Value=16"}),
    };
}

// One kind's sheet in a sheet pane 400 x 300 over a document whose root holds the particle
// group folder with "PGROUP" and the item, made while the Simulation is current.
class ActionSheetsTest : public SheetFieldTest {
protected:
    void SetUp() override {
        SheetFieldTest::SetUp();
        // The base fixture's own sheet is hidden because these tests show theirs in a separate
        // pane on the same panel.
        sheet->SetHidden(true);
        simulation.geometryCache.SetGlobalLookup(host->Lookup());
        // Has to come before Show is called, as the items are constructed there and expect a
        // current Simulation.
        SetCurrentSimulation(&simulation);
    }
    void TearDown() override {
        document.reset();
        if (group != nullptr) simulation.RemoveGroup(*group);
        SetCurrentSimulation(nullptr);
        SheetFieldTest::TearDown();
    }
    // The item shown on its sheet.
    PropertySheet& Show(const SheetKind& kind) {
        document.reset();
        if (group != nullptr) simulation.RemoveGroup(*group);
        // Show runs several times within one test, so the pane of the previous kind is removed
        // first. On the first call pane is null and the delete does nothing.
        delete pane;
        pane = new SheetPane(panel.get());
        pane->Build();
        // The edges are inclusive: 0 to 399 gives 400 columns and 0 to 299 gives 300 rows.
        pane->SetRect({0, 399, 0, 299});
        PropertySheet* shown = kind.sheet(pane->Book());
        pane->AddSheet(shown);
        auto root = std::make_unique<PropertyGroup>();
        auto* folder = new TestGroupFolder;
        root->AppendChild(folder);
        group = new TestParticleGroup("PGROUP");
        folder->AppendChild(group);
        // The group joins the Simulation before the item is made, so an item that looks for groups
        // while it is constructed can find this one.
        simulation.AddGroup(*group);
        item = kind.item();
        root->AppendChild(item);
        document = std::make_unique<TreeDocument>();
        document->SetRoot(std::move(root));
        // The pane is attached before the selection is made, so that it is already a view of the
        // document when the item gets selected.
        document->AttachView(pane);
        document->Select(item);
        Paint();
        return *shown;
    }
    void Screenshot(const std::string& shot) {
        Paint();
        WritePanelScreenshot(*panel, shot);
    }

    Simulation simulation;
    SheetPane* pane = nullptr;  // a child of the panel
    std::unique_ptr<TreeDocument> document;
    TestParticleGroup* group = nullptr;  // the document's
    PropertyGroup* item = nullptr;       // the document's
};

TEST_F(ActionSheetsTest, EachSheetNumbersItsRows) {
    for (const SheetKind& kind : SheetKinds()) {
        PropertySheet& shown = Show(kind);
        // The vectors are compared whole, so a row that is missing, extra, renamed, renumbered or
        // out of order fails. An EXPECT lets the loop go on to the screenshot and the remaining
        // kinds.
        EXPECT_EQ(SheetRowIds(shown), kind.rows) << kind.shot;
        Screenshot(kind.shot);
    }
}

// The entry chosen in the sheet's choice row reaches the action and the item's block; an
// item that reads the block shows that entry again.
TEST_F(ActionSheetsTest, AChoiceMadeInTheSheetReachesTheActionAndTheBlock) {
    const struct {
        const char* shot;
        // Position in the choice list, which need not equal the enum value. Shader entry 0 stands
        // for value 3, so code that stored the index instead of the value would fail that case,
        // although entry 4 and value 4 agree.
        int32_t entry;
        int32_t value;  // the action's, as its int
        const char* line;
    } cases[] = {
        {"death-wish-sheet", 2, 2, "DeathMethod Slowness\r\n"},
        {"death-wish-sheet", 3, 3, "DeathMethod Quickness\r\n"},
        {"shader-sheet", 0, 3, "Independent SimTime\r\n"},  // listed first, the fourth value
        {"shader-sheet", 4, 4, "Independent CollisionAge\r\n"},
    };
    const std::vector<SheetKind> kinds = SheetKinds();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.shot) + " " + std::to_string(c.entry));
        // Compares the texts, not the pointers. The result is dereferenced directly, so a shot
        // named in the cases must also occur in SheetKinds.
        const SheetKind& kind =
            *std::find_if(kinds.begin(), kinds.end(), [&](const SheetKind& k) { return std::string(k.shot) == c.shot; });
        PropertySheet& shown = Show(kind);
        auto* deathSheet = dynamic_cast<DeathWishSheet*>(&shown);
        // The reference cast throws if the sheet is neither of the two types, so a case for
        // another kind needs its own branch here.
        ChoiceRow* row = deathSheet ? deathSheet->deathBy : dynamic_cast<ShaderSheet&>(shown).independent;
        Choose(row->Choice()->Button(), c.entry);
        Settle();
        // No case expects -1, so an item of neither type fails the comparison below.
        int32_t value = -1;
        if (auto* death = dynamic_cast<DeathWish*>(item)) value = static_cast<int32_t>(death->DeathMethod);
        if (auto* shader = dynamic_cast<Shader*>(item)) value = static_cast<int32_t>(shader->Independent);
        EXPECT_EQ(value, c.value);
        const std::string bytes = ItemBytes(*item);
        EXPECT_NE(bytes.find(c.line), std::string::npos);

        std::unique_ptr<PropertyGroup> read(kind.item());
        ReadInto(*read, bytes);
        shown.BindItem(nullptr);  // the sheet keeps the item it edits until it is unbound
        shown.BindItem(read.get());
        // Compares list positions again: the item read back holds value 3 for the first shader
        // entry, and the row has to turn that into index 0.
        EXPECT_EQ(row->Choice()->CurrentIndex(), c.entry);
        // The item read back dies at the end of this pass while the sheet lives on until the next
        // Show, so it is unbound first.
        shown.BindItem(nullptr);
    }
}

}  // namespace
