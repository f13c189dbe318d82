#include "project/SourceDrawables.h"

#include "document/ViewContext.h"
#include "engine/FountainAction.h"
#include "project/ItemColors.h"
#include "view3d/ViewGlobals.h"

Vec3 EmitterIconOf::IconPosition() const { return emitter_.Source.worldPosition; }

Quaternion EmitterIconOf::IconOrientation() const { return emitter_.EmissionRotation(Quaternion()); }

double EmitterIconOf::MinSpreadAngle() const { return emitter_.MinSpreadAngle.value; }

double EmitterIconOf::MaxSpreadAngle() const { return emitter_.MaxSpreadAngle.value; }

SourceDrawables::SourceDrawables(const FountainAction& emitter, ConeColours cones)
    : emitter_(emitter), cones_(cones), iconSource_(emitter), shape_(emitter.Source) {
    const ParticleSource& source = emitter.Source;
    cross_.SetPlacement({&source.worldPosition, &source.worldOrientation});
    emitterIcon_.SetEmitter(&iconSource_);
}

int32_t SourceDrawables::Draw(ViewContext& context, const ItemColors& colors, bool selected) {
    ColourIcons(colors, selected);
    context.drawables->Append(&cross_);
    context.drawables->Append(&emitterIcon_);
    Drawable* shape = shape_.Shape(colors.Shape(selected), colors.pointLineSize);
    if (shape == nullptr) return 2;
    context.drawables->Append(shape);
    return 3;
}

void SourceDrawables::ColourIcons(const ItemColors& colors, bool selected) {
    cross_.xColour = colors.Icon(selected);
    cross_.arrowColour = cross_.xColour;
    const uint32_t colour = selected ? ItemColors::WithFourthByte(colors.dynamic, colors.alternateAlpha) : colors.normal;
    // The smallest spread in half the brightness; the halving keeps each channel in its byte.
    emitterIcon_.firstConeColour =
        cones_ == ConeColours::Even ? colour : (colour & 0xFF000000u) | ((colour & 0x00FEFEFEu) >> 1);
    emitterIcon_.secondConeColour = colour;
    emitterIcon_.arrowColour = colour;
}

bool SourceHitTest(const ItemPlacement& placement, const Vec3& start, const Vec3& end, double& distance) {
    return SegmentHitsSphere(placement.worldPosition, GridSpacing(), start, end, distance);
}
