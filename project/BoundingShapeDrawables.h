#pragma once

#include <cstdint>

#include "project/HeldGeometry.h"
#include "view3d/ShapeDrawables.h"

class ItemFrame;
struct ViewContext;

// How a controller shows its bounding shape: the sphere for spheres and ellipsoids, the box,
// or the object's lit flat triangles, each placed by the frame's world matrix. The frame is
// the owner's and outlives the drawables.
class BoundingShapeDrawables {
public:
    explicit BoundingShapeDrawables(const ItemFrame& frame);

    // Gives back the mesh held; then, for an object shape with a file, takes that file's
    // triangles and face normals from the current Simulation's cache.
    void AcquireMesh();
    // Appends the drawable of the frame's shape type in the colour; the number appended.
    int32_t Draw(ViewContext& context, uint32_t colour);

private:
    const ItemFrame& frame_;
    SphereShapeDrawable sphere_;
    BoxShapeDrawable box_;
    MeshShapeDrawable mesh_;
    HeldGeometry held_;
};
