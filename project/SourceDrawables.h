#pragma once

#include <cstdint>

#include "project/SourceShapeDrawables.h"
#include "view3d/IconDrawables.h"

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

// How an emitter colours its two spread cones: the smallest spread in half the brightness of
// the largest, or both alike.
enum class ConeColours { HalvedSmallest, Even };

// How an emitter shows itself: a cross at its source, its emission arrow and cones, and the
// source's shape by type. The action is the owner's and outlives the drawables.
class SourceDrawables {
public:
    explicit SourceDrawables(const FountainAction& emitter, ConeColours cones = ConeColours::HalvedSmallest);

    // Gives back what was held, then takes what the source's type and file show.
    void Refresh() { shape_.Refresh(); }
    // Appends the two icons and the source's shape; 3, or 2 for a source that shows nothing
    // (a bitmap without an image).
    int32_t Draw(ViewContext& context, const ItemColors& colors, bool selected);
    // Frees the image's texture while the view's GL context is current.
    void ReleaseTexture() { shape_.ReleaseTexture(); }

private:
    void ColourIcons(const ItemColors& colors, bool selected);

    const FountainAction& emitter_;
    ConeColours cones_;
    EmitterIconOf iconSource_;
    CrossIconDrawable cross_;
    EmitterIconDrawable emitterIcon_;
    SourceShapeDrawables shape_;
};

// The source hit test that emitters and the collision share: whether the pick segment passes
// within the 3D view's grid spacing of the placement's world origin, closer than distance,
// which a hit lowers.
bool SourceHitTest(const ItemPlacement& placement, const Vec3& start, const Vec3& end, double& distance);
