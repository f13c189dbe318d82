/*
 * Joins the assembling action to the project: it follows sheet edits, draws and hit-tests the
 * target source, hands out drag binders and reads and writes the project file. An edited row
 * reaches Update by its AssemblerRow number, and the same numbering picks the binder for a view
 * drag. The cross, the shape drawables and the binders all work on this object's own Target, so a
 * change of shape type must refresh the drawables.
 */
#include "project/Assembler.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>

#include "document/ChangeFlags.h"
#include "document/ViewContext.h"
#include "engine/Parameter.h"
#include "formats/ProjectFileStream.h"
#include "foundation/String.h"
#include "project/ItemColors.h"
#include "project/ParameterKeywords.h"
#include "project/SharedItemBlocks.h"
#include "project/SourceDrawables.h"
#include "view3d/ViewGlobals.h"

namespace {

// The Parameters of the file, by keyword.
constexpr ParameterKeyword<AssemblerAction> kLeadingParameters[] = {
    {"UseAge", &AssemblerAction::UseAge},
    {"LagTime", &AssemblerAction::LagTime},
    {"EaseOut", &AssemblerAction::EaseOut},
    {"AffectColor", &AssemblerAction::AffectColor},
    {"TimeToAssembleBy", &AssemblerAction::TimeToAssembleBy},
};
// Kept apart from the leading table because WriteProject puts the count and the colour between the
// two; reading tries both tables, so line order is free there.
constexpr ParameterKeyword<AssemblerAction> kTrailingParameters[] = {
    {"ColorDuration", &AssemblerAction::ColorDuration},
    {"UseSourceColor", &AssemblerAction::UseSourceColor},
};

bool Between(int32_t rowId, int32_t first, int32_t last) { return rowId >= first && rowId <= last; }

}  // namespace

Assembler::Assembler() {
    SetUp();
    SetName("Assembler");
}

// The shape drawables and binders take their header initialisers, which refer to this object's
// Target, and SetUp points the cross there too; copying them from the other would tie the clone to
// the other's source.
Assembler::Assembler(const Assembler& other) : ControllerItem(other), pendingTargetCount(other.pendingTargetCount) {
    SetUp();
}

void Assembler::SetUp() { cross_.SetPlacement({&Target.worldPosition, &Target.worldOrientation}); }

uint32_t Assembler::Update(double time, int32_t rowId) {
    uint32_t mask = 0;
    if (rowId == 0 || Between(rowId, AssemblerRow::TargetPosition, AssemblerRow::TargetScaleZ)) {
        mask = ChangeFlag::View3D;
    } else if (rowId == AssemblerRow::TargetCount) {
        SetTargetCount(pendingTargetCount);
        // SetTargetCount may keep less than was asked, so the pending count is read back and the
        // sheet shows the count that holds.
        pendingTargetCount = TargetCount;
        BuildTargets();
    } else if (rowId == AssemblerRow::TargetParent) {
        // The new parent moves the source.
        SampleLayoutItems(time);
        mask = ChangeFlag::View3D;
    } else if (rowId == AssemblerRow::Target) {
        // The parent choice reports the same value as the type choice, so a new parent
        // arrives here too.
        SampleLayoutItems(time);
        shape_.Refresh();
        BuildTargets();
        mask = ChangeFlag::View3D | ChangeFlag::Tree;
    }
    return FollowEdit(time, mask);
}

// Returns how many drawables were appended: 0 when disabled, 1 for the cross alone, 2 with a
// shape.
int32_t Assembler::Draw(ViewContext& context) {
    if (!enabled) return 0;
    const ItemColors colors = ItemColorsOf(context);
    cross_.xColour = colors.Icon(IsSelected());
    cross_.arrowColour = cross_.xColour;
    context.drawables->Append(&cross_);
    Drawable* shape = shape_.Shape(colors.Shape(IsSelected()), colors.pointLineSize);
    if (shape == nullptr) return 1;
    context.drawables->Append(shape);
    return 2;
}

DragBinder* Assembler::BeginViewDrag(uint32_t /*qualifiers*/, int32_t rowId) {
    targetBinders_.ScaleSteps(GridSpacing());
    if (rowId < AssemblerRow::TargetPosition) return nullptr;
    // Binders count from 0 at the position row: row 13 asks for 0 and row 24 for 11.
    return targetBinders_.ForRow(rowId - AssemblerRow::TargetPosition);
}

bool Assembler::HitTest(const Vec3& start, const Vec3& end, double& distance) {
    return SourceHitTest(Target, start, end, distance);
}

// Each step runs only while the code is kStreamOk, so the first failure ends the writing and is
// what the caller gets.
int Assembler::WriteProject(ProjectFileStream& stream) {
    int code = WriteHead(stream);
    if (code == kStreamOk) code = WriteParameters<AssemblerAction>(stream, *this, kLeadingParameters);
    char count[24];
    std::snprintf(count, sizeof count, "%" PRIu32, TargetCount);
    if (code == kStreamOk) code = stream.WriteKeyValue("TargetCount", count);
    if (code == kStreamOk) code = stream.WriteKey("TargetColor");
    if (code == kStreamOk) code = WriteColor(stream, TargetColor);
    if (code == kStreamOk) code = WriteParameters<AssemblerAction>(stream, *this, kTrailingParameters);
    if (code == kStreamOk) code = stream.WriteKey("Target");
    if (code == kStreamOk) code = WriteParticleSource(stream, Target);
    return code;
}

void Assembler::ReadTargetCount(ProjectFileStream& stream) {
    // Read as a number of any size, so that a count past 32 bits is kept to the largest.
    double count = 0.0;
    if (stream.ReadDouble(count) == kStreamOk && count >= 0.0) {
        // The limit is applied before the cast, since converting a double too large for uint32_t
        // is undefined: 5000000000 becomes kMaxTargetCount, while a fraction is cut off.
        TargetCount = static_cast<uint32_t>(std::min(count, static_cast<double>(kMaxTargetCount)));
        pendingTargetCount = TargetCount;
    }
    static_cast<void>(stream.SkipLine());
}

bool Assembler::ReadProject(ProjectFileStream& stream, const String& keyword) {
    if (ControllerItem::ReadProject(stream, keyword) || ReadHead(stream, keyword)) return true;
    if (Parameter* parameter = FindParameter<AssemblerAction>(*this, keyword, kLeadingParameters))
        return Consumed(ReadParameter(stream, *parameter));
    if (Parameter* parameter = FindParameter<AssemblerAction>(*this, keyword, kTrailingParameters))
        return Consumed(ReadParameter(stream, *parameter));
    if (keyword.Equals("TargetCount")) {
        ReadTargetCount(stream);
        return true;
    }
    if (keyword.Equals("TargetColor")) return Consumed(ReadColor(stream, TargetColor));
    if (!keyword.Equals("Target")) return false;
    ReadParticleSource(stream, Target);
    shape_.Refresh();
    return true;
}
