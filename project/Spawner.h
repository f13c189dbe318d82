#pragma once

#include <cstdint>
#include <memory>

#include "engine/SpawnerAction.h"
#include "project/StrandEmitterItem.h"

// The row identifiers of the Spawner sheet.
namespace SpawnerRow {
inline constexpr int32_t Name = 1, Affected = 2, BirthRate = 3, InitialColor = 4, ColorFromSource = 5;
inline constexpr int32_t InheritVelocity = 6, MinimumSpeed = 7, MaximumSpeed = 8;
inline constexpr int32_t MinimumAngle = 9, MaximumAngle = 10, BasisDirection = 11, BasisBank = 14;
inline constexpr int32_t UseStrands = 15, StrandRoots = 16, TestGroups = 17, TestParameter = 18;
inline constexpr int32_t TestValueMin = 19, TestValueMax = 20, TestInherit = 21;
inline constexpr int32_t SourceParent = 22, SourcePosition = 23, SourceScaleZ = 34, Ordered = 35, UseNormals = 36;
inline constexpr int32_t Source = 37, MinimumSizeFactor = 38, MaximumSizeFactor = 39;
}  // namespace SpawnerRow

// The Spawner emitter: particles of its test groups that pass its test give birth in the
// affected groups. It registers and removes its acceleration sampler beside the emitter; it
// shows and drags as the Fountain does, with both spread cones in the one colour.
class FountainSpawner : public StrandEmitterItem<SpawnerAction, &SpawnerAction::accelerationSample> {
public:
    // Named "Spawner".
    FountainSpawner();
    // The values and the strand count of the other.
    FountainSpawner(const FountainSpawner& other);

    const char* TypeName() const override { return "FountainSpawner"; }
    std::unique_ptr<ProjectItem> Clone() const override { return std::make_unique<FountainSpawner>(*this); }
    // A time change (row 0) and the "Test Parameter" row hand the test parameter to the
    // action. ChangeFlag::View3D for the rows that move or reshape what the view shows; with
    // ChangeFlag::Tree for a time change and the source's type.
    uint32_t Update(double time, int32_t rowId) override;
    DragBinder* BeginViewDrag(uint32_t qualifiers, int32_t rowId) override;
    int WriteProject(ProjectFileStream& stream) override;
    // A strand count read takes effect at the next Reset, a test parameter at the next
    // Update; a source read shows at once.
    bool ReadProject(ProjectFileStream& stream, const String& keyword) override;

    // The value the "Test Parameter" row edits, a SpawnTest value.
    int32_t testParameter = static_cast<int32_t>(TestParameter);

private:
    void TakeTestParameter() { TestParameter = static_cast<SpawnTest>(testParameter); }
};
