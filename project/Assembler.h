#pragma once

#include <cstdint>
#include <memory>

#include "engine/AssemblerAction.h"
#include "project/ControllerItem.h"
#include "project/PlacementBinders.h"
#include "project/SourceShapeDrawables.h"
#include "view3d/IconDrawables.h"

// The row identifiers of the Assembler sheet.
namespace AssemblerRow {
inline constexpr int32_t Name = 1, Affected = 2, UseAge = 3, TimeToAssembleBy = 4, LagTime = 5, TargetCount = 6;
inline constexpr int32_t EaseOut = 7, ColorFromTarget = 8, AffectColor = 9, TargetColor = 10, ColorDuration = 11;
inline constexpr int32_t TargetParent = 12, TargetPosition = 13, TargetScaleZ = 24, Ordered = 25, UseNormals = 26;
inline constexpr int32_t Target = 27;
}  // namespace AssemblerRow

// The Assembler controller: a cross at its target source and the source's shape, which drag
// in the view like a bounding shape. The number of targets is edited as a pending count that
// the action takes when the sheet's row changes.
class Assembler : public ControllerItem<AssemblerAction> {
public:
    // Named "Assembler".
    Assembler();
    // The values, the source and the pending count of the other.
    Assembler(const Assembler& other);

    const char* TypeName() const override { return "Assembler"; }
    std::unique_ptr<ProjectItem> Clone() const override { return std::make_unique<Assembler>(*this); }
    // ChangeFlag::View3D for the rows that move or reshape the source; with ChangeFlag::Tree
    // for the source's type, whose drawables are made again with new targets. The target
    // count row draws new targets.
    uint32_t Update(double time, int32_t rowId) override;
    // The cross and the source's shape.
    int32_t Draw(ViewContext& context) override;
    void ReleaseDrawResources() override { shape_.ReleaseTexture(); }
    DragBinder* BeginViewDrag(uint32_t qualifiers, int32_t rowId) override;
    // The source's centre, always.
    bool HitTest(const Vec3& start, const Vec3& end, double& distance) override;
    int WriteProject(ProjectFileStream& stream) override;
    bool ReadProject(ProjectFileStream& stream, const String& keyword) override;

    // The count the "Target Count" row edits; TargetCount takes it, kept to kMaxTargetCount,
    // when that row changes.
    uint32_t pendingTargetCount = 1000;

private:
    void SetUp();
    // The count of the file's line: a negative or non-number is refused, a larger one kept
    // to kMaxTargetCount.
    void ReadTargetCount(ProjectFileStream& stream);

    CrossIconDrawable cross_;
    SourceShapeDrawables shape_{Target};
    PlacementBinders targetBinders_{Target};
};
