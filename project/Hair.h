#pragma once

#include <cstdint>
#include <memory>

#include "engine/HairAction.h"
#include "project/StrandEmitterItem.h"

// The row identifiers of the Hair sheet.
namespace HairRow {
inline constexpr int32_t Name = 1, Affected = 2, GrowthRate = 3, InitialColor = 4, ColorFromSource = 5;
inline constexpr int32_t InheritVelocity = 6, MinimumSpeed = 7, MaximumSpeed = 8;
inline constexpr int32_t MinimumAngle = 9, MaximumAngle = 10, BasisDirection = 11, BasisBank = 14;
inline constexpr int32_t StrandCount = 15, AnchorRoots = 16, UseConstraints = 17, LinearStrength = 18, AngularStrength = 19;
inline constexpr int32_t SourceParent = 20, SourcePosition = 21, SourceScaleZ = 32, Ordered = 33, UseNormals = 34;
inline constexpr int32_t Source = 35, MinimumSizeFactor = 36, MaximumSizeFactor = 37;
}  // namespace HairRow

// The Hair emitter: grows strands from its source, held together by its dynamics, which it
// registers, switches and removes beside the emitter. It shows and drags as the Fountain
// does, with both spread cones in the one colour.
class FountainHair : public StrandEmitterItem<HairAction, &HairAction::dynamics> {
public:
    // Named "Hair" with ten strands.
    FountainHair();
    // The values and the strand count of the other, with new roots.
    FountainHair(const FountainHair& other) = default;

    const char* TypeName() const override { return "FountainHair"; }
    std::unique_ptr<ProjectItem> Clone() const override { return std::make_unique<FountainHair>(*this); }
    // ChangeFlag::View3D for the rows that move or reshape what the view shows; with
    // ChangeFlag::Tree for the source's type, whose drawables are made again.
    uint32_t Update(double time, int32_t rowId) override;
    DragBinder* BeginViewDrag(uint32_t qualifiers, int32_t rowId) override;
    int WriteProject(ProjectFileStream& stream) override;
    // A strand count read takes effect at the next Reset; a source read shows at once.
    bool ReadProject(ProjectFileStream& stream, const String& keyword) override;
};
