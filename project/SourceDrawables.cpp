/*
 * Shows an emitter as two icons plus one shape chosen by the type of its source. The constructor
 * ties the cross and the shapes to the source's own position, orientation and matrix by address,
 * so a moved source needs no call here. A new type or file does need Refresh, which swaps the held
 * geometry; Draw then colours the parts and appends them to the view's list. The bitmap's texture
 * is left to Draw as well.
 */
#include "project/SourceDrawables.h"

#include "document/ViewContext.h"
#include "engine/CurrentSimulation.h"
#include "engine/FountainAction.h"
#include "engine/Simulation.h"
#include "project/ItemColors.h"
#include "view3d/ViewGlobals.h"

Vec3 EmitterIconOf::IconPosition() const { return emitter_.Source.worldPosition; }

Quaternion EmitterIconOf::IconOrientation() const { return emitter_.EmissionRotation(Quaternion()); }

double EmitterIconOf::MinSpreadAngle() const { return emitter_.MinSpreadAngle.value; }

double EmitterIconOf::MaxSpreadAngle() const { return emitter_.MaxSpreadAngle.value; }

// The icon is given iconSource_ by address; both are members, and iconSource_ is declared first,
// so it is destroyed after the icon. The closing Refresh lets a source that already names a file
// show it from the start.
SourceDrawables::SourceDrawables(const FountainAction& emitter) : emitter_(emitter), iconSource_(emitter) {
    const ParticleSource& source = emitter.Source;
    cross_.SetPlacement({&source.worldPosition, &source.worldOrientation});
    emitterIcon_.SetEmitter(&iconSource_);
    sphere_.matrix = &source.worldMatrix;
    box_.matrix = &source.worldMatrix;
    mesh_.matrix = &source.worldMatrix;
    points_.matrix = &source.worldMatrix;
    image_.matrix = &source.worldMatrix;
    Refresh();
}

// The drawables' pointers are cleared together with the release, because what they pointed to has
// been given back. No simulation, an empty file name or a failed acquire then leaves them null
// instead of stale.
void SourceDrawables::Refresh() {
    held_.Release();
    mesh_.mesh = nullptr;
    mesh_.faceNormals = nullptr;
    points_.points = nullptr;
    const ParticleSource& source = emitter_.Source;
    Simulation* simulation = CurrentSimulation();
    if (simulation == nullptr || *source.FileName() == '\0') return;
    GeometryCache& cache = simulation->geometryCache;
    if (source.type == SourceType::ObjectVertices && held_.AcquirePoints(cache, source.FileName())) {
        points_.points = held_.Points();
    } else if (source.type == SourceType::ObjectFaces && held_.AcquireMesh(cache, source.FileName())) {
        mesh_.mesh = held_.Triangles();
        mesh_.faceNormals = held_.FaceNormals();
        mesh_.mode = MeshMode::Flat;
    } else if (source.type == SourceType::Bitmap) {
        // The result is dropped because SourceShape tests held_.Image() itself.
        static_cast<void>(held_.AcquireImage(cache, source.FileName()));
    }
}

int32_t SourceDrawables::Draw(ViewContext& context, const ItemColors& colors, bool selected) {
    ColourIcons(colors, selected);
    context.drawables->Append(&cross_);
    context.drawables->Append(&emitterIcon_);
    Drawable* shape = SourceShape(colors.Shape(selected), colors.pointLineSize);
    if (shape == nullptr) return 2;
    context.drawables->Append(shape);
    return 3;
}

// For example, 0xFF80C0FF gives the first cone 0xFF40607F: the mask drops the lowest bit of each
// channel, so the shift cannot carry it into the byte below, and the top byte stays whole.
void SourceDrawables::ColourIcons(const ItemColors& colors, bool selected) {
    cross_.xColour = colors.Icon(selected);
    cross_.arrowColour = cross_.xColour;
    const uint32_t colour = selected ? ItemColors::WithFourthByte(colors.dynamic, colors.alternateAlpha) : colors.normal;
    // The smallest spread in half the brightness; the halving keeps each channel in its byte.
    emitterIcon_.firstConeColour = (colour & 0xFF000000u) | ((colour & 0x00FEFEFEu) >> 1);
    emitterIcon_.secondConeColour = colour;
    emitterIcon_.arrowColour = colour;
}

// The object types return their drawable even when Refresh got no geometry, so Draw still counts 3
// for them. The bitmap takes no colour.
Drawable* SourceDrawables::SourceShape(uint32_t colour, int32_t pointSize) {
    switch (emitter_.Source.type) {
        case SourceType::EllipseVolume:
        case SourceType::EllipseSurface: sphere_.colour = colour; return &sphere_;
        case SourceType::BoxVolume:
        case SourceType::BoxSurface: box_.colour = colour; return &box_;
        case SourceType::ObjectVertices:
            points_.colour = colour;
            points_.pointSize = pointSize;
            return &points_;
        case SourceType::ObjectFaces: mesh_.colour = colour; return &mesh_;
        case SourceType::Bitmap:
            if (held_.Image() == nullptr) return nullptr;
            ShowImage();
            return &image_;
    }
    return nullptr;
}

// The texture is made here, where the view's GL context is current, and again only when the
// source's image changed since.
void SourceDrawables::ShowImage() {
    // The first test catches a texture freed by ReleaseTexture, the second an image exchanged by
    // Refresh.
    if (image_.Texture() != 0 && textured_ == held_.Image()) return;
    image_.SetImage(held_.Image());
    textured_ = held_.Image();
}

// The grid spacing is the radius of the pick sphere, so the source's own size and shape play no
// part.
bool SourceHitTest(const ItemPlacement& placement, const Vec3& start, const Vec3& end, double& distance) {
    return SegmentHitsSphere(placement.worldPosition, GridSpacing(), start, end, distance);
}
