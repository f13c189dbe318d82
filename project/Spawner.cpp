/*
 * Turns edits of the Spawner's rows into changes of the action and reports what has to be redrawn,
 * and stores the item in the project file. Update goes by row: it copies the edited value into the
 * action where the row has a separate copy, rebuilds strands or source, and passes the resulting
 * mask to FollowEdit. WriteProject and ReadProject share the word and parameter tables, so both
 * sides use the same keywords.
 */
#include "project/Spawner.h"

#include <array>

#include "document/ChangeFlags.h"
#include "engine/CurrentSimulation.h"
#include "engine/Parameter.h"
#include "formats/ProjectFileStream.h"
#include "foundation/String.h"
#include "project/ChoiceWords.h"
#include "project/SharedItemBlocks.h"

namespace {

// Both ends count as inside.
bool Between(int32_t rowId, int32_t first, int32_t last) { return rowId >= first && rowId <= last; }

// The file's words of the tests, by SpawnTest value.
constexpr std::array<const char*, 5> kTestWords = {"SimTime", "Age", "CollisionAge", "Speed", "Acceleration"};

// The test's Parameters, by keyword, in the file's order.
struct ParameterKeyword {
    const char* keyword;
    Parameter SpawnerAction::*parameter;
};
// Adding an entry here extends both the writer and the reader.
constexpr std::array<ParameterKeyword, 3> kTestParameters = {{
    {"TestValueMin", &SpawnerAction::TestValueMin},
    {"TestValueMax", &SpawnerAction::TestValueMax},
    {"TestInherit", &SpawnerAction::TestInherit},
}};

}  // namespace

FountainSpawner::FountainSpawner() : StrandEmitterItem(0) { SetName("Spawner"); }

// testParameter is not named here, so its default initializer runs and takes the value from this
// object's TestParameter, whose base is already built.
FountainSpawner::FountainSpawner(const FountainSpawner& other) : StrandEmitterItem(other) {}

// The two ranges cover the angle and basis rows 9 to 14 and the source rows 23 to 34, so row 12 or
// 30 gives View3D. They depend on the numbering in SpawnerRow staying contiguous.
uint32_t FountainSpawner::Update(double time, int32_t rowId) {
    uint32_t mask = 0;
    if (rowId == 0) {
        TakeTestParameter();
        mask = ChangeFlag::View3D | ChangeFlag::Tree;
    } else if (Between(rowId, SpawnerRow::MinimumAngle, SpawnerRow::BasisBank) ||
        Between(rowId, SpawnerRow::SourcePosition, SpawnerRow::SourceScaleZ)) {
        mask = ChangeFlag::View3D;
    } else if (rowId == SpawnerRow::UseStrands) {
        MakeChains();
        mask = ChangeFlag::View3D;
    } else if (rowId == SpawnerRow::StrandRoots) {
        // The count goes first: it caps strandCount and sets NumRoots, which the strands made next
        // follow.
        TakeStrandCount();
        MakeChains();
        mask = ChangeFlag::View3D;
    } else if (rowId == SpawnerRow::TestParameter) {
        TakeTestParameter();
    } else if (rowId == SpawnerRow::SourceParent) {
        // A new parent moves the source.
        SampleLayoutItems(time);
        mask = ChangeFlag::View3D;
    } else if (rowId == SpawnerRow::Source) {
        TakeSource(time);
        mask = ChangeFlag::View3D | ChangeFlag::Tree;
    }
    // Rows without a branch above, such as Ordered, arrive here with a mask of 0.
    return FollowEdit(time, mask);
}

// The rows given are the first of each draggable set; the qualifiers are not used.
DragBinder* FountainSpawner::BeginViewDrag(uint32_t /*qualifiers*/, int32_t rowId) {
    return DragFor({SpawnerRow::MinimumAngle, SpawnerRow::BasisDirection, SpawnerRow::SourcePosition}, rowId);
}

// Each step runs while code is still kStreamOk, so the first failure skips the rest and is what
// returns.
int FountainSpawner::WriteProject(ProjectFileStream& stream) {
    int code = WriteHead(stream);
    if (code == kStreamOk) code = WriteEmitterValues(stream, *this, strandCount);
    if (code == kStreamOk) code = stream.WriteKey("TestGroups");
    if (code == kStreamOk) code = WriteAffectedGroups(stream, TestGroups);
    if (code == kStreamOk)
        code = WriteChoiceWord(stream, "TestParameter", kTestWords, static_cast<int32_t>(TestParameter));
    for (const ParameterKeyword& entry : kTestParameters) {
        if (code == kStreamOk) code = stream.WriteKey(entry.keyword);
        if (code == kStreamOk) code = WriteParameter(stream, this->*entry.parameter);
    }
    return code;
}

// The readers are asked in turn and the first to know the keyword consumes its value; false means
// that none did.
bool FountainSpawner::ReadProject(ProjectFileStream& stream, const String& keyword) {
    if (ControllerItem::ReadProject(stream, keyword) || ReadHead(stream, keyword)) return true;
    if (ReadEmitter(stream, keyword)) return true;
    for (const ParameterKeyword& entry : kTestParameters)
        if (keyword == entry.keyword) return Consumed(ReadParameter(stream, this->*entry.parameter));
    if (keyword == "TestGroups") return Consumed(ReadAffectedGroups(stream, TestGroups, CurrentSimulation()));
    if (keyword == "TestParameter") {
        testParameter = ReadChoiceWord(stream, kTestWords, static_cast<int32_t>(SpawnTest::Age));
        return true;
    }
    return false;
}
