#pragma once

#include <cstdint>

#include "foundation/Quaternion.h"
#include "foundation/Vec3.h"
#include "view3d/Drawable.h"
#include "view3d/Placement.h"

// The icons of controller items, all scaled by the grid spacing. Each reads what it is
// attached to at every draw; a drawable that is attached to nothing draws nothing.

// An arrow along the placement's +z with an unlit X across its origin: a source's marker.
class CrossIconDrawable : public Drawable {
public:
    void Draw(View3D& view) override;
    void SetPlacement(Placement placement) { placement_ = placement; }

    uint32_t xColour = 0;
    uint32_t arrowColour = 0;

private:
    Placement placement_;
};

// An arrow at the world origin turned by a rotation: the direction of gravity.
class GravityIconDrawable : public Drawable {
public:
    void Draw(View3D& view) override;
    // Not owned.
    void SetDirection(const Quaternion* rotation) { rotation_ = rotation; }

    uint32_t colour = 0;

private:
    const Quaternion* rotation_ = nullptr;
};

// A fan at the placement that turns by -angleStep degrees at every draw.
class WindIconDrawable : public Drawable {
public:
    void Draw(View3D& view) override;
    void SetPlacement(Placement placement) { placement_ = placement; }

    uint32_t colour = 0;
    double angle = 0.0;      // degrees about z
    double angleStep = 0.0;  // set by the owner

private:
    Placement placement_;
};

// What an emitter icon shows of its emitter.
class EmitterIconSource {
public:
    // The emitter's world position and the orientation of its emission axis (+z).
    virtual Vec3 IconPosition() const = 0;
    virtual Quaternion IconOrientation() const = 0;
    // Full opening angles of the emission cone, radians.
    virtual double MinSpreadAngle() const = 0;
    virtual double MaxSpreadAngle() const = 0;

protected:
    ~EmitterIconSource() = default;
};

// An emitter's axis as an arrow, and in a transparent view the cones of its smallest and
// largest spread, half the grid spacing in size.
class EmitterIconDrawable : public Drawable {
public:
    static constexpr uint16_t kConeSegments = 32;

    void Draw(View3D& view) override;
    // Not owned.
    void SetEmitter(const EmitterIconSource* emitter) { emitter_ = emitter; }

    uint32_t firstConeColour = 0;   // the smallest spread
    uint32_t secondConeColour = 0;  // the largest spread
    uint32_t arrowColour = 0;

private:
    void DrawCone(View3D& view, double spread, uint32_t colour) const;

    const EmitterIconSource* emitter_ = nullptr;
};
