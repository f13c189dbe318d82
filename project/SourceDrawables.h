#pragma once

#include <cstdint>

#include "project/HeldGeometry.h"
#include "view3d/IconDrawables.h"
#include "view3d/ImageQuadDrawable.h"
#include "view3d/ShapeDrawables.h"

class FountainAction;
class ItemPlacement;
struct ItemColors;
struct ViewContext;

// What an emitter's icon shows of a Fountain action (or an emitter built on it): the source's
// world position, the emission axis and the spread angles.
class EmitterIconOf : public EmitterIconSource {
public:
    explicit EmitterIconOf(const FountainAction& emitter) : emitter_(emitter) {}
    Vec3 IconPosition() const override;
    Quaternion IconOrientation() const override;
    double MinSpreadAngle() const override;
    double MaxSpreadAngle() const override;

private:
    const FountainAction& emitter_;
};

// How an emitter shows itself: a cross at its source, its emission arrow and cones, and the
// source's shape by type: the sphere, the box, the object's points or lit flat faces, or the
// bitmap. The action is the owner's and outlives the drawables; Refresh takes the geometry
// the source's type shows from the current Simulation's cache.
class SourceDrawables {
public:
    explicit SourceDrawables(const FountainAction& emitter);

    // Gives back what was held, then takes what the source's type and file show.
    void Refresh();
    // Appends the two icons and the source's shape; 3, or 2 for a source that shows nothing
    // (a bitmap without an image).
    int32_t Draw(ViewContext& context, const ItemColors& colors, bool selected);
    // Frees the image's texture while the view's GL context is current.
    void ReleaseTexture() {
        image_.ReleaseTexture();
        textured_ = nullptr;
    }

private:
    void ColourIcons(const ItemColors& colors, bool selected);
    // The shape drawable of the source's type in the colour, or null.
    Drawable* SourceShape(uint32_t colour, int32_t pointSize);
    void ShowImage();

    const FountainAction& emitter_;
    EmitterIconOf iconSource_;
    CrossIconDrawable cross_;
    EmitterIconDrawable emitterIcon_;
    SphereShapeDrawable sphere_;
    BoxShapeDrawable box_;
    MeshShapeDrawable mesh_;
    PointCloudDrawable points_;
    ImageQuadDrawable image_;
    HeldGeometry held_;
    const ImagePixels* textured_ = nullptr;  // the image the texture was made of; compared only
};

// The source hit test that emitters and the collision share: whether the pick segment passes
// within the 3D view's grid spacing of the placement's world origin, closer than distance,
// which a hit lowers.
bool SourceHitTest(const ItemPlacement& placement, const Vec3& start, const Vec3& end, double& distance);
