#pragma once

#include <cstdint>

#include "view3d/NamedEntry.h"

class ViewCamera;

// The mouse buttons of a drag in a 3D view, compared as a whole: both buttons together are
// the middle drag, and no other combination is any of these.
enum class DragButtons : uint32_t { None = 0, Primary = 1, Middle = 2, Secondary = 4 };

// Lock bits: the values that a drag keeps unchanged.
inline constexpr uint32_t kLockX = 1;
inline constexpr uint32_t kLockY = 2;
inline constexpr uint32_t kLockZ = 4;

// Turns the motion of a drag into changes of up to three values of an item: the X, Y and Z
// of a position, rotation or size. The item owns the values, points the binder at them once,
// and sets the step and the locks before each drag; an unbound (null) or locked value is
// never changed.
class DragBinder : public NamedEntry {
public:
    // buttons: DragButtons bits as the view holds them; dx the motion to the right and dy
    // upwards in pixels; camera the view's (may be null).
    virtual void Apply(uint32_t buttons, int32_t dx, int32_t dy, const ViewCamera* camera) = 0;

    void Bind(double* x, double* y, double* z) {
        X = x;
        Y = y;
        Z = z;
    }

    double step = 0.0;  // change of a value per pixel
    uint32_t locks = 0;
    double* X = nullptr;
    double* Y = nullptr;
    double* Z = nullptr;

protected:
    // Adds the change to the value unless it is unbound or its lock bit is set.
    void Change(double* value, uint32_t lock, double change) const;
};

// Moves X, Y and Z in the plane that the camera shows: the seen plane of an orthographic
// view, or the ground (primary) and height (middle) in perspective.
class ViewPlaneDrag : public DragBinder {
public:
    void Apply(uint32_t buttons, int32_t dx, int32_t dy, const ViewCamera* camera) override;

private:
    void ApplyOrthographic(int32_t dx, int32_t dy, const ViewCamera& camera) const;
    void ApplyPerspective(uint32_t buttons, int32_t dx, int32_t dy, const ViewCamera& camera) const;
};

// Primary: X to the right, Y downwards; middle: Z to the left.
class XYZDrag : public DragBinder {
public:
    void Apply(uint32_t buttons, int32_t dx, int32_t dy, const ViewCamera* camera) override;
};

// One value, bound as X and locked by kLockX; primary: the value to the right.
class ValueDrag : public DragBinder {
public:
    void Apply(uint32_t buttons, int32_t dx, int32_t dy, const ViewCamera* camera) override;
    void Bind(double* value) { DragBinder::Bind(value, nullptr, nullptr); }
};

// Each button drives one value with the horizontal motion: primary X, secondary Y, middle Z.
class AxisDrag : public DragBinder {
public:
    void Apply(uint32_t buttons, int32_t dx, int32_t dy, const ViewCamera* camera) override;
};

// Primary: X to the right, with Y and Z keeping their proportion to X. Needs all three
// values bound; kLockX stops the whole update.
class UniformScaleDrag : public DragBinder {
public:
    void Apply(uint32_t buttons, int32_t dx, int32_t dy, const ViewCamera* camera) override;
};

// Primary: X to the right and Z upwards; middle: Y upwards.
class XZDrag : public DragBinder {
public:
    void Apply(uint32_t buttons, int32_t dx, int32_t dy, const ViewCamera* camera) override;
};
