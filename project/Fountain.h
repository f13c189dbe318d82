#pragma once

#include <cstdint>
#include <memory>

#include "engine/FountainAction.h"
#include "project/ControllerItem.h"
#include "project/EmitterBinders.h"
#include "project/EmitterValues.h"
#include "project/SourceDrawables.h"

// The row identifiers of the Fountain sheet.
namespace FountainRow {
inline constexpr int32_t Name = 1, Affected = 2, BirthRate = 3, InitialColor = 4, ColorFromSource = 5;
inline constexpr int32_t InheritVelocity = 6, MinimumSpeed = 7, MaximumSpeed = 8;
inline constexpr int32_t MinimumAngle = 9, MaximumAngle = 10, BasisDirection = 11, BasisBank = 14;
inline constexpr int32_t UseStrands = 15, StrandCount = 16;
inline constexpr int32_t SourceParent = 17, SourcePosition = 18, SourceScaleZ = 29, Ordered = 30, UseNormals = 31;
inline constexpr int32_t Source = 32, MinimumSizeFactor = 33, MaximumSizeFactor = 34;
}  // namespace FountainRow

// The Fountain emitter: a cross at its source, its emission arrow and cones and the source's
// shape in the 3D view, where the source, the basis direction and the spread drag.
class Fountain : public ControllerItem<FountainAction> {
public:
    // The largest strand count, from the sheet or the file: making the strands walks every
    // one of them, so a count near the 32-bit limit would stall the emitter.
    static constexpr uint32_t kMaxStrands = kMaxEmitterStrands;

    // Named "Fountain".
    Fountain();
    // The values and the strand count of the other.
    Fountain(const Fountain& other);

    const char* TypeName() const override { return "Fountain"; }
    std::unique_ptr<ProjectItem> Clone() const override { return std::make_unique<Fountain>(*this); }
    // ChangeFlag::View3D for the rows that move or reshape what the view shows; with
    // ChangeFlag::Tree for the source's type, whose drawables are made again.
    uint32_t Update(double time, int32_t rowId) override;
    // The cross, the emitter icon and the source's shape.
    int32_t Draw(ViewContext& context) override;
    void ReleaseDrawResources() override { drawables_.ReleaseTexture(); }
    DragBinder* BeginViewDrag(uint32_t qualifiers, int32_t rowId) override;
    // The source's centre, active or not.
    bool HitTest(const Vec3& start, const Vec3& end, double& distance) override;
    int WriteProject(ProjectFileStream& stream) override;
    bool ReadProject(ProjectFileStream& stream, const String& keyword) override;
    // "Position", "Rotation" and "Size" of the source, "InheritVelocity", "BirthRate",
    // "BirthSpeed" and "SpreadAngle".
    bool ImportVersion1Row(const String& keyword, const String& value) override;

    // The value the "Strand Count" row edits; NumRoots takes it when that row changes.
    uint32_t strandCount = 0;

private:
    // NumRoots := the strand count, kept to kMaxStrands; then the strands are made anew.
    void TakeStrandCount();

    SourceDrawables drawables_{*this};
    EmitterBinders binders_{*this};
};
