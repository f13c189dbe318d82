/*
 * Checks the project items that wrap particle actions: creation by type name, registration with
 * the simulation, file text, property rows, drawing, picking, dragging and import of version 1
 * rows. Tests walk tables of kinds or cases and make the items through the type factory, so a new
 * kind needs an entry in Kinds and in each table that concerns it. An item joins the fixture's
 * simulation as soon as it is made and leaves it when destroyed, which is why checks on
 * registration compare with the list taken beforehand. File checks write an item to bytes, then
 * search them or read them into a second item.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "ControllerFixtures.h"
#include "DrawnList.h"
#include "document/PropertyGroup.h"
#include "document/TreeDocument.h"
#include "engine/ObjectShape.h"
#include "foundation/String.h"
#include "project/Collision.h"
#include "project/ControllerGroup.h"
#include "project/ControllerTypes.h"
#include "project/DeathWish.h"
#include "project/Hair.h"
#include "project/Mimic.h"
#include "project/Shader.h"
#include "project/Spawner.h"
#include "ui/MessageNode.h"
#include "view3d/ShapeDrawables.h"

namespace {

// The actions an item registers: its own, then the one it owns beside it.
std::vector<ParticleAction*> ItemActions(PropertyGroup& item) {
    // The item's own action always comes first, and the tests rely on that when they use element
    // 0. The cast goes sideways from one base class to another, so it needs the run-time type and
    // gives null for an item that is no action.
    std::vector<ParticleAction*> actions{dynamic_cast<ParticleAction*>(&item)};
    if (auto* hair = dynamic_cast<FountainHair*>(&item)) actions.push_back(&hair->dynamics);
    if (auto* spawner = dynamic_cast<FountainSpawner*>(&item)) actions.push_back(&spawner->accelerationSample);
    if (auto* collision = dynamic_cast<Collision*>(&item)) actions.push_back(&collision->avoidance);
    return actions;
}

struct Kind {
    const char* typeName;
    int32_t menuIndex;
    const char* name;
    // How many actions ItemActions must find: 2 for the kinds that own a second action, 1 for the
    // others.
    size_t actions;
    // The keywords of the block, in the order written.
    std::vector<std::string> keywords;
};

const std::vector<std::string> kHead = {"Name", "Affected", "Active"};
// The lines that Hair and Spawner share. They stand between the common head and the lines of the
// kind itself, so Join puts them second.
const std::vector<std::string> kEmitter = {"InheritVelocity", "BirthRate", "MinSizeFactor", "MaxSizeFactor",
                                           "BirthColor", "UseSourceColor", "BasisDirection", "MinBirthSpeed",
                                           "MaxBirthSpeed", "MinSpreadAngle", "MaxSpreadAngle", "UseStrands",
                                           "NumRoots", "Source"};

std::vector<std::string> Join(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

const std::vector<Kind>& Kinds() {
    // Built on the first call and kept, so the reference returned stays valid for the whole run.
    static const std::vector<Kind> kinds = {
        {"Collision", 1, "Collision Detection", 2,
         Join({kHead, {"AlwaysResetCollisionAge", "Color", "ColorDuration", "AvoidTime", "AvoidStrength", "Elasticity",
                       "Roughness", "Stickiness", "BoundingShape"}})},
        {"DeathWish", 2, "Death Wish", 1,
         Join({kHead, {"DeathMethod", "DeathValue", "Probability", "FadeDuration", "BoundingShapeUsage", "BoundingShape"}})},
        {"FountainHair", 8, "Hair", 2,
         Join({kHead, kEmitter, {"AnchorRoots", "UseConstraints", "LinearStrength", "AngularStrength"}})},
        {"Mimic", 9, "Mimic", 1,
         Join({kHead, {"MimicX", "X", "MimicY", "Y", "MimicZ", "Z", "MimicH", "H", "MimicP", "P", "MimicB", "B",
                       "MimicSize", "Size"}})},
        {"Shader", 11, "Shader", 1, Join({kHead, {"Independent", "ColorPath", "AlphaPath"}})},
        {"FountainSpawner", 12, "Spawner", 2,
         Join({kHead, kEmitter, {"TestGroups", "TestParameter", "TestValueMin", "TestValueMax", "TestInherit"}})},
    };
    return kinds;
}

std::vector<ParticleAction*> Registered(Simulation& simulation) {
    std::vector<ParticleAction*> actions;
    // First and Next move a position kept by the list itself, so nothing else may walk or change
    // the list during this loop.
    for (ParticleAction* action = simulation.Actions().First(); action; action = simulation.Actions().Next())
        actions.push_back(action);
    // Sorting by address makes the comparison one of membership, not of order. Repeats are kept,
    // so an action registered twice shows up as a difference.
    std::sort(actions.begin(), actions.end());
    return actions;
}

// Takes the first list by value, so the caller's copy stays as it was, and sorts the result so
// that it can be compared directly with what Registered returns.
std::vector<ParticleAction*> With(std::vector<ParticleAction*> actions, const std::vector<ParticleAction*>& added) {
    actions.insert(actions.end(), added.begin(), added.end());
    std::sort(actions.begin(), actions.end());
    return actions;
}

// The keywords of the top level of a block: its lines outside any brace.
std::vector<std::string> TopKeywords(const std::string& bytes) {
    std::vector<std::string> keywords;
    std::istringstream lines(bytes);
    std::string line;
    int depth = 0;
    while (std::getline(lines, line)) {
        // Lines end in a carriage return and a line feed, and getline removes only the latter.
        // Cutting at the carriage return as well keeps it out of a keyword that has no value.
        const std::string word = line.substr(0, line.find_first_of(" \r"));
        // A brace line changes the depth and is never taken as a keyword. For a colour path, the
        // line "ColorPath " is recorded at depth 0, the brace below it raises the depth to 1, and
        // the keys inside are passed over until the closing brace.
        if (line.find('{') != std::string::npos) ++depth;
        else if (line.find('}') != std::string::npos) --depth;
        else if (depth == 0) keywords.push_back(word);
    }
    return keywords;
}

std::unique_ptr<ProjectItem> Make(const char* typeName) {
    std::unique_ptr<PropertyGroup> made = CreateControllerByTypeName(typeName);
    // A unique_ptr cannot be cast down directly, so the pointer is released, cast and wrapped
    // again. An unknown type that gave null would come out as null here.
    return std::unique_ptr<ProjectItem>(dynamic_cast<ProjectItem*>(made.release()));
}

std::unique_ptr<ProjectItem> ReadKind(const char* typeName, const std::string& bytes) {
    std::unique_ptr<ProjectItem> item = Make(typeName);
    ReadBytes(bytes, [&](ProjectFileStream& stream) {
        String keyword;
        // Works on the lines of a block without its braces and stops when no further keyword is
        // delivered. A keyword the item does not take has the rest of its line skipped, so that
        // the next read starts at a keyword again.
        while (stream.NextKeyword(keyword) == kStreamOk)
            if (!item->ReadProject(stream, keyword)) stream.SkipLine();
    });
    return item;
}

class ActionItemsTest : public ::testing::Test {
protected:
    ControllerWorld world;
};

// Made by tag, as a copy and switched on and off, each item adds exactly its actions and
// takes exactly those out again.
TEST_F(ActionItemsTest, EachItemAddsAndRemovesExactlyItsActions) {
    // The world may hold actions of its own, so each later check is against this list plus the
    // item's actions.
    const std::vector<ParticleAction*> before = Registered(world.simulation);
    for (const Kind& kind : Kinds()) {
        std::unique_ptr<ProjectItem> item = Make(kind.typeName);
        ASSERT_NE(item, nullptr) << kind.typeName;
        EXPECT_STREQ(item->TypeName(), kind.typeName);
        EXPECT_STREQ(item->Name().Text(), kind.name);
        auto& controller = dynamic_cast<ControllerItemBase&>(*item);
        const std::vector<ParticleAction*> own = ItemActions(*item);
        ASSERT_EQ(own.size(), kind.actions) << kind.typeName;
        EXPECT_EQ(Registered(world.simulation), With(before, own)) << kind.typeName;
        ASSERT_NE(own[0]->FindLink(world.group), nullptr) << kind.typeName;

        controller.Deactivate(world.simulation);
        // Deactivate takes the actions out of the simulation and drops the link to the group, as
        // if the item had never been made.
        EXPECT_EQ(Registered(world.simulation), before) << kind.typeName;
        EXPECT_EQ(own[0]->FindLink(world.group), nullptr) << kind.typeName;
        controller.Activate(world.simulation);
        // The second call must change nothing. Registered keeps repeats, so an action added twice
        // would make the list longer than expected.
        controller.Activate(world.simulation);
        EXPECT_EQ(Registered(world.simulation), With(before, own)) << "once: " << kind.typeName;

        controller.ToggleActive(&world.simulation);
        // ToggleActive works differently from Deactivate: it clears the enabled flag but leaves
        // the actions registered, so own still counts in the list checked after the copy is made.
        EXPECT_FALSE(own[0]->enabled) << kind.typeName;
        std::unique_ptr<ProjectItem> copy = item->Clone();
        // A copy starts switched on even though its source is off at this point, and it registers
        // actions of its own.
        EXPECT_TRUE(copy->IsActive());
        EXPECT_EQ(Registered(world.simulation), With(With(before, own), ItemActions(*copy))) << kind.typeName;
        // The copy goes first and then the source; the list is back at its start only if each
        // destructor removed its own actions and no others.
        copy.reset();
        item.reset();
        EXPECT_EQ(Registered(world.simulation), before) << kind.typeName;
    }
}

TEST_F(ActionItemsTest, TheFolderMenuMakesEachKind) {
    TreeDocument document;
    auto root = std::make_unique<ControllerGroup>();
    // The document takes ownership of the root, so a plain pointer is kept for calling the folder
    // afterwards.
    ControllerGroup* folder = root.get();
    document.SetRoot(std::move(root));
    for (const Kind& kind : Kinds()) {
        EXPECT_TRUE(folder->HandleMenu(kind.menuIndex, document));
        // The menu adds the new item behind the existing children, so the item to check is the
        // last sibling, not the first.
        PropertyGroup* last = folder->FirstChildGroup();
        while (last->NextSiblingGroup() != nullptr) last = last->NextSiblingGroup();
        EXPECT_STREQ(last->TypeName(), kind.typeName);
        ASSERT_EQ(last->Commands().size(), 3u);
        EXPECT_STREQ(last->Commands()[2].text.Text(), "Activate/Deactivate");
    }
    // Drops the messages posted while the menu commands ran, so that none is left waiting for a
    // later test.
    ClearPostedMessages();
}

// The keywords in the file's order, and a block read back writes the same bytes.
TEST_F(ActionItemsTest, BlocksWriteTheirKeywordsInOrderAndReadBack) {
    for (const Kind& kind : Kinds()) {
        std::unique_ptr<ProjectItem> item = Make(kind.typeName);
        item->SetName("Renamed");
        // A new name and the switched-off state both differ from what a fresh item has. If reading
        // lost either one, the second item would write its default and the bytes would differ.
        item->ToggleActive(&world.simulation);
        const std::string bytes = ItemBytes(*item);
        EXPECT_EQ(TopKeywords(bytes), kind.keywords) << kind.typeName;
        std::unique_ptr<ProjectItem> read = ReadKind(kind.typeName, bytes);
        EXPECT_EQ(ItemBytes(*read), bytes) << kind.typeName;
        EXPECT_FALSE(read->IsActive());
        // Element 0 is the item's own action, so this checks that the state read from the file
        // reached the engine side and not just the item's IsActive.
        for (ParticleAction* action : {ItemActions(*read)[0]}) EXPECT_FALSE(action->enabled) << kind.typeName;
    }
}

// The default values that the words and counts of the file show.
TEST_F(ActionItemsTest, DefaultBlocksHoldTheirWords) {
    // Each line includes its ending, so the value has to match to its last digit: "NumRoots 10"
    // followed by a line end is not found in a block that says 100. The ColorPath entry also fixes
    // the space after the keyword and the brace on a line of its own.
    const struct {
        const char* typeName;
        const char* line;
    } cases[] = {
        {"Collision", "Name Collision Detection\r\n"},     {"Collision", "Color (255 0 0 0)\r\n"},
        {"Collision", "Elasticity C 0.500000\r\n"},        {"DeathWish", "DeathMethod Age\r\n"},
        {"DeathWish", "DeathValue C 1.000000\r\n"},        {"FountainHair", "NumRoots 10\r\n"},
        {"FountainHair", "UseStrands C 1.000000\r\n"},     {"FountainSpawner", "TestParameter CollisionAge\r\n"},
        {"FountainSpawner", "TestValueMax C 0.050000\r\n"}, {"Shader", "Independent Age\r\n"},
        {"Shader", "ColorPath \r\n{\r\n"},                 {"Mimic", "Size C 1.000000\r\n"},
    };
    for (const auto& c : cases) {
        std::unique_ptr<ProjectItem> item = Make(c.typeName);
        EXPECT_NE(ItemBytes(*item).find(c.line), std::string::npos) << c.typeName << ": " << c.line;
    }
}

TEST_F(ActionItemsTest, ChoiceWordsReadBackAndUnknownWordsFallBack) {
    const struct {
        const char* typeName;
        const char* line;
        int32_t value;
    } cases[] = {
        {"DeathWish", "DeathMethod Quickness", 3},  {"DeathWish", "DeathMethod Slowness", 2},
        {"DeathWish", "DeathMethod Sometime", 0},   {"Shader", "Independent SimTime", 3},
        {"Shader", "Independent CollisionAge", 4},  {"Shader", "Independent Colour", 0},
        {"FountainSpawner", "TestParameter Speed", 3}, {"FountainSpawner", "TestParameter SimTime", 0},
        {"FountainSpawner", "TestParameter Weight", 1},
    };
    for (const auto& c : cases) {
        // The Name line after the word under test shows that reading goes on at the right place,
        // even when the word is not known.
        std::unique_ptr<ProjectItem> item = ReadKind(c.typeName, std::string(c.line) + "\r\nName After\r\n");
        EXPECT_STREQ(item->Name().Text(), "After") << c.line;
        // No choice has the value -1, so an item that matched none of the casts below would fail
        // the comparison.
        int32_t value = -1;
        if (auto* death = dynamic_cast<DeathWish*>(item.get())) value = static_cast<int32_t>(death->DeathMethod);
        if (auto* shader = dynamic_cast<Shader*>(item.get())) value = static_cast<int32_t>(shader->Independent);
        if (auto* spawner = dynamic_cast<FountainSpawner*>(item.get())) {
            // The test reaches the action at the next time change.
            EXPECT_EQ(spawner->TestParameter, SpawnTest::CollisionAge) << c.line;
            spawner->Update(0.0, 0);
            value = static_cast<int32_t>(spawner->TestParameter);
        }
        EXPECT_EQ(value, c.value) << c.line;
    }
}

TEST_F(ActionItemsTest, UpdatesReportWhatTheEditChanged) {
    const struct {
        const char* typeName;
        // Pairs of an edited row and the mask Update must return for it. Bits can be combined: 272
        // is 256 + 16, so such a row reports two changes at once.
        std::vector<std::pair<int32_t, uint32_t>> masks;
    } cases[] = {
        {"FountainHair",
         {{0, 256}, {1, 0}, {3, 0}, {8, 0}, {9, 256}, {14, 256}, {15, 256}, {16, 0}, {19, 0}, {20, 256}, {21, 256},
          {32, 256}, {33, 0}, {34, 0}, {35, 272}, {36, 0}, {37, 0}}},
        {"FountainSpawner",
         {{0, 272}, {2, 0}, {9, 256}, {14, 256}, {15, 256}, {16, 256}, {17, 0}, {18, 0}, {21, 0}, {22, 256}, {23, 256},
          {34, 256}, {35, 0}, {36, 0}, {37, 272}, {38, 0}}},
        {"Collision", {{0, 256}, {3, 0}, {10, 0}, {11, 0}, {12, 256}, {13, 256}, {24, 256}, {25, 272}}},
        {"DeathWish", {{0, 256}, {3, 0}, {6, 0}, {7, 272}, {8, 256}, {9, 256}, {20, 256}, {21, 272}, {22, 0}}},
        {"Shader", {{0, 0}, {3, 0}, {4, 0}}},
        {"Mimic", {{0, 0}, {3, 0}, {16, 0}}},
    };
    for (const auto& c : cases) {
        std::unique_ptr<ProjectItem> item = Make(c.typeName);
        // One item takes all the rows in turn, so the mask for a row must not depend on the
        // updates made before it.
        for (const auto& [row, mask] : c.masks) EXPECT_EQ(item->Update(0.0, row), mask) << c.typeName << " row " << row;
    }
}

// Hair and Spawner keep strand counts to the largest, from the sheet and from the file.
TEST_F(ActionItemsTest, EmitterStrandCountsStopAtTheLargest) {
    const struct {
        const char* typeName;
        int32_t row;
    } kinds[] = {{"FountainHair", HairRow::StrandCount}, {"FountainSpawner", SpawnerRow::StrandRoots}};
    for (const auto& kind : kinds) {
        std::unique_ptr<ProjectItem> item = Make(kind.typeName);
        auto& emitter = dynamic_cast<FountainAction&>(*item);
        // Each of the two types declares its own strandCount, so the field is picked by type. Both
        // branches are lvalues of the same type, which lets the reference bind to the field itself
        // and not to a copy.
        uint32_t& count = dynamic_cast<FountainHair*>(item.get()) ? dynamic_cast<FountainHair&>(*item).strandCount
                                                                   : dynamic_cast<FountainSpawner&>(*item).strandCount;
        // Fits in 32 bits, whose largest value is 4,294,967,295, but lies above the limit, so
        // Update has to cut it down before it reaches NumRoots.
        count = 4'000'000'000u;
        item->Update(0.0, kind.row);
        EXPECT_EQ(emitter.NumRoots, kMaxEmitterStrands) << kind.typeName;
        EXPECT_EQ(emitter.StrandCount(), kMaxEmitterStrands) << kind.typeName;
        // The first number is too large even for 64 bits, so the reader must stop at the limit and
        // not wrap round to some small count. The second is within range and must come through
        // unchanged.
        for (const char* line : {"NumRoots 99999999999999999999", "NumRoots 4"}) {
            std::unique_ptr<ProjectItem> read = ReadKind(kind.typeName, std::string(line) + "\r\n");
            // "NumRoots " is nine characters long, so index 9 is the first digit, which tells the
            // two lines apart.
            const uint32_t expected = line[9] == '4' ? 4u : kMaxEmitterStrands;
            EXPECT_EQ(dynamic_cast<FountainAction&>(*read).NumRoots, expected) << kind.typeName << line;
            // The limited count is also the one written back, so the huge number does not survive
            // in a saved project.
            EXPECT_EQ(ItemBytes(*read).find("NumRoots " + std::to_string(expected) + "\r\n") != std::string::npos, true);
        }
    }
}

// An object source or shape read from the file shows at once.
TEST_F(ActionItemsTest, ObjectsReadFromTheFileShowAtOnce) {
    for (const char* typeName : {"FountainHair", "FountainSpawner", "DeathWish", "Collision"}) {
        std::unique_ptr<ProjectItem> item = Make(typeName);
        // Hair and Spawner are emitters and take the object as their source; DeathWish and
        // Collision take it as their bounding shape.
        if (auto* emitter = dynamic_cast<FountainAction*>(item.get())) {
            emitter->Source.type = SourceType::ObjectFaces;
            ASSERT_TRUE(emitter->Source.LoadFile(world.cubePath.c_str(), world.simulation.geometryCache));
        } else {
            ItemFrame& frame = dynamic_cast<DeathWish*>(item.get()) ? dynamic_cast<DeathWish&>(*item).BoundingShape
                                                                    : dynamic_cast<Collision&>(*item).BoundingShape;
            frame.shape.SetType(ShapeType::Object);
            ASSERT_TRUE(frame.LoadShapeObject(world.cubePath.c_str(), world.simulation.geometryCache));
            // A DeathWish draws its shape only while its usage is on, and it is off by default, so
            // without this there would be nothing to count.
            if (auto* death = dynamic_cast<DeathWish*>(item.get())) death->BoundingShapeUsage.value = 1.0;
        }
        std::unique_ptr<ProjectItem> read = ReadKind(typeName, ItemBytes(*item));
        DrawnList drawn;
        // No Update comes between reading and drawing, so the mesh can be there only if reading
        // the block loaded the object.
        const int32_t count = drawn.Draw(*read);
        ASSERT_GT(count, 0) << typeName;
        // The object is the last thing the item appends, hence the index count - 1.
        auto* mesh = drawn.At<MeshShapeDrawable>(count - 1);
        ASSERT_NE(mesh, nullptr) << typeName;
        EXPECT_NE(mesh->mesh, nullptr) << typeName;
        EXPECT_EQ(mesh->mode, MeshMode::Flat) << typeName;
    }
}

// What each kind appends to the view, switched on and off, and where it is picked.
TEST_F(ActionItemsTest, DrawsAndPicksByKind) {
    const struct {
        const char* typeName;
        int32_t drawn;          // new, with its defaults
        int32_t drawnWithShape; // the bounding shape switched on
        bool picked;            // at its origin, with its defaults
    } cases[] = {
        {"FountainHair", 3, 3, true}, {"FountainSpawner", 3, 3, true}, {"Collision", 2, 2, true},
        {"DeathWish", 0, 1, false},   {"Shader", 0, 0, false},        {"Mimic", 0, 0, false},
    };
    for (const auto& c : cases) {
        std::unique_ptr<ProjectItem> item = Make(c.typeName);
        DrawnList drawn;
        EXPECT_EQ(drawn.Draw(*item), c.drawn) << c.typeName;
        double distance = 1e9;
        // The ray runs along z through the origin. The distance starts at 1e9, farther than any
        // hit on it, and is set again before each later test because a hit may have shortened it.
        EXPECT_EQ(item->HitTest({0.0, 0.0, -5.0}, {0.0, 0.0, 5.0}, distance), c.picked) << c.typeName;
        if (auto* death = dynamic_cast<DeathWish*>(item.get())) {
            death->BoundingShapeUsage.value = 1.0;
            distance = 1e9;
            EXPECT_TRUE(item->HitTest({0.0, 0.0, -5.0}, {0.0, 0.0, 5.0}, distance));
        }
        DrawnList shaped;
        EXPECT_EQ(shaped.Draw(*item), c.drawnWithShape) << c.typeName;
        distance = 1e9;
        // The same ray moved to x = 3 passes beside the default shapes, so a pick has to depend on
        // where the ray goes.
        EXPECT_FALSE(item->HitTest({3.0, 0.0, -5.0}, {3.0, 0.0, 5.0}, distance)) << c.typeName;
        item->ToggleActive(&world.simulation);
        DrawnList off;
        EXPECT_EQ(off.Draw(*item), 0) << "switched off: " << c.typeName;
        EXPECT_EQ(item->BeginViewDrag(0, 0), nullptr);
    }
}

// The drags of the rows the view moves, with their component locks.
TEST_F(ActionItemsTest, DragsTheRowsTheViewMoves) {
    const struct {
        const char* typeName;
        // The rows that move something lie in runs of four. For Collision these are 13 to 16, 17
        // to 20 and 21 to 24, tried at their first and last rows, while the neighbours 12 and 25
        // must give no drag.
        std::vector<int32_t> dragged;
        std::vector<int32_t> still;
    } cases[] = {
        {"FountainHair", {9, 10, 11, 14, 21, 24, 25, 28, 29, 32}, {8, 15, 20, 33, 35}},
        {"FountainSpawner", {9, 10, 11, 14, 23, 26, 27, 30, 31, 34}, {8, 15, 22, 35, 37}},
        {"Collision", {13, 16, 17, 20, 21, 24}, {11, 12, 25}},
        {"DeathWish", {9, 12, 13, 16, 17, 20}, {7, 8, 21, 22}},
        {"Shader", {}, {3, 4}},
        {"Mimic", {}, {3, 10}},
    };
    for (const auto& c : cases) {
        std::unique_ptr<ProjectItem> item = Make(c.typeName);
        for (int32_t row : c.dragged) EXPECT_NE(item->BeginViewDrag(0, row), nullptr) << c.typeName << " " << row;
        for (int32_t row : c.still) EXPECT_EQ(item->BeginViewDrag(0, row), nullptr) << c.typeName << " " << row;
    }
    SetGridSpacing(2.0);
    Collision collision;
    DragBinder* position = collision.BeginViewDrag(0, CollisionRow::Position + 1);
    ASSERT_NE(position, nullptr);
    EXPECT_DOUBLE_EQ(position->step, 0.02);
    EXPECT_EQ(position->locks, kLockY | kLockZ);
    // Each run holds a whole vector and then its three components. Position + 1 is therefore the X
    // row, with Y and Z locked, and Position + 8 passes two runs to reach the size as a whole,
    // with nothing locked. With a grid spacing of 2.0 the position moves in steps of 0.02, a
    // hundredth of it, and the size in steps of 0.01.
    DragBinder* scale = collision.BeginViewDrag(0, CollisionRow::Position + 8);
    ASSERT_NE(scale, nullptr);
    EXPECT_DOUBLE_EQ(scale->step, 0.01);
    EXPECT_EQ(scale->locks, 0u);
}

TEST_F(ActionItemsTest, ImportsTheVersion1Rows) {
    Collision collision;
    for (const auto& [keyword, value] : std::vector<std::pair<const char*, const char*>>{
             {"Position", "(1 2 3)"}, {"Rotation", "(0.5 0 0)"}, {"Size", "(2 2 2)"}, {"AlwaysSetTime", "1"},
             {"Elasticity", "0.25"}, {"Roughness", "0.125"}})
        EXPECT_TRUE(collision.ImportVersion1Row(keyword, value)) << keyword;
    // False tells the caller that this row was not taken; a row that was taken gives true.
    EXPECT_FALSE(collision.ImportVersion1Row("ShapeType", "1"));
    EXPECT_EQ(collision.BoundingShape.Position.Z.value, 3.0);
    EXPECT_EQ(collision.BoundingShape.Orientation.X.value, 0.5);
    EXPECT_EQ(collision.BoundingShape.Size.Y.value, 2.0);
    // Some version 1 rows have other names than the fields they fill: AlwaysSetTime ends up here,
    // and further down LimboDuration sets FadeDuration.
    EXPECT_EQ(collision.AlwaysResetCollisionAge.value, 1.0);
    EXPECT_EQ(collision.Elasticity.value, 0.25);
    EXPECT_EQ(collision.Roughness.value, 0.125);

    const struct {
        const char* value;
        DeathCondition method;
        double deathValue;
    } deaths[] = {
        {"QUICKNESS 4.5", DeathCondition::Quickness, 4.5},
        {"COLLISIONAGE 2", DeathCondition::CollisionAge, 2.0},
        {"SOMETIME 3", DeathCondition::Age, 3.0},
    };
    for (const auto& d : deaths) {
        DeathWish death;
        EXPECT_TRUE(death.ImportVersion1Row("DeathMethod", d.value));
        EXPECT_EQ(death.DeathMethod, d.method) << d.value;
        EXPECT_EQ(death.deathMethodChoice, static_cast<int32_t>(d.method)) << d.value << ": the sheet shows it";
        EXPECT_EQ(death.DeathValue.value, d.deathValue) << d.value;
    }
    DeathWish death;
    EXPECT_TRUE(death.ImportVersion1Row("LimboDuration", "0.75"));
    EXPECT_EQ(death.FadeDuration.value, 0.75);

    Shader shader;
    EXPECT_TRUE(shader.ImportVersion1Row("VariableType", "SPEED"));
    EXPECT_EQ(shader.Independent, ShaderVariable::Speed);
    EXPECT_EQ(shader.independentChoice, static_cast<int32_t>(ShaderVariable::Speed)) << "the sheet shows it";
    // The row counts as taken although its word is unknown. Speed was set just before, and as it
    // is not the default, a reset to Age would show in the next check.
    EXPECT_TRUE(shader.ImportVersion1Row("VariableType", "COLOUR"));
    EXPECT_EQ(shader.Independent, ShaderVariable::Speed) << "another word leaves it";
    EXPECT_FALSE(shader.ImportVersion1Row("CollisionShading", "1"));
}

}  // namespace
