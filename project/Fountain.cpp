#include "project/Fountain.h"

#include <algorithm>

#include "document/ChangeFlags.h"
#include "engine/Parameter.h"
#include "formats/ProjectFileStream.h"
#include "foundation/String.h"
#include "project/ItemColors.h"
#include "project/SharedItemBlocks.h"
#include "project/Version1Values.h"

namespace {

bool Between(int32_t rowId, int32_t first, int32_t last) { return rowId >= first && rowId <= last; }

}  // namespace

Fountain::Fountain() {
    strandCount = NumRoots;
    MakeChains();
    SetName("Fountain");
}

Fountain::Fountain(const Fountain& other) : ControllerItem(other), strandCount(other.strandCount) { MakeChains(); }

void Fountain::TakeStrandCount() {
    strandCount = std::min(strandCount, kMaxStrands);
    NumRoots = strandCount;
    MakeChains();
}

uint32_t Fountain::Update(double time, int32_t rowId) {
    uint32_t mask = 0;
    if (rowId == 0 || Between(rowId, FountainRow::MinimumAngle, FountainRow::BasisBank) ||
        Between(rowId, FountainRow::SourcePosition, FountainRow::SourceScaleZ)) {
        mask = ChangeFlag::View3D;
    } else if (rowId == FountainRow::UseStrands) {
        MakeChains();
        mask = ChangeFlag::View3D;
    } else if (rowId == FountainRow::StrandCount) {
        TakeStrandCount();
        mask = ChangeFlag::View3D;
    } else if (rowId == FountainRow::SourceParent) {
        SampleLayoutItems(time);
        mask = ChangeFlag::View3D;
    } else if (rowId == FountainRow::Source) {
        // The parent choice reports the same value as the type choice, so a new parent
        // arrives here too.
        SampleLayoutItems(time);
        drawables_.Refresh();
        MakeChains();
        mask = ChangeFlag::View3D | ChangeFlag::Tree;
    }
    return FollowEdit(time, mask);
}

int32_t Fountain::Draw(ViewContext& context) {
    if (!enabled) return 0;
    return drawables_.Draw(context, ItemColorsOf(context), IsSelected());
}

DragBinder* Fountain::BeginViewDrag(uint32_t /*qualifiers*/, int32_t rowId) {
    return binders_.ForRow({FountainRow::MinimumAngle, FountainRow::BasisDirection, FountainRow::SourcePosition}, rowId);
}

bool Fountain::HitTest(const Vec3& start, const Vec3& end, double& distance) {
    return SourceHitTest(Source, start, end, distance);
}

int Fountain::WriteProject(ProjectFileStream& stream) {
    const int code = WriteHead(stream);
    return code == kStreamOk ? WriteEmitterValues(stream, *this, NumRoots) : code;
}

bool Fountain::ReadProject(ProjectFileStream& stream, const String& keyword) {
    if (ControllerItem::ReadProject(stream, keyword) || ReadHead(stream, keyword)) return true;
    if (ReadEmitterValue(stream, *this, keyword)) return true;
    if (keyword.Equals("NumRoots")) {
        strandCount = ReadStrandCount(stream, strandCount);
        TakeStrandCount();
        return true;
    }
    if (!keyword.Equals("Source")) return false;
    ReadParticleSource(stream, Source);
    drawables_.Refresh();
    return true;
}

bool Fountain::ImportVersion1Row(const String& keyword, const String& value) {
    if (keyword.Equals("Position")) return ImportVector(value, Source.Position);
    if (keyword.Equals("Rotation")) return ImportVector(value, Source.Orientation);
    if (keyword.Equals("Size")) return ImportVector(value, Source.Size);
    if (keyword.Equals("InheritVelocity")) return ImportValues(value, {&InheritVelocity});
    if (keyword.Equals("BirthRate")) return ImportValues(value, {&BirthRate});
    if (keyword.Equals("BirthSpeed")) return ImportValues(value, {&MinBirthSpeed, &MaxBirthSpeed});
    if (keyword.Equals("SpreadAngle")) return ImportValues(value, {&MinSpreadAngle, &MaxSpreadAngle});
    return false;
}
