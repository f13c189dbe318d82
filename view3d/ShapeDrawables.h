#pragma once

#include <cstdint>

#include "foundation/Matrix.h"
#include "view3d/Drawable.h"

struct PointSet;
struct TriangleSet;
struct VectorSet;

// The bounding shapes and source geometry of items, placed by an optional world matrix (the
// owner's item frame or source; null draws in world space). Geometry comes from the
// geometry cache and stays the owner's.

// The shared cube of side 2, scaled and placed by the matrix.
class BoxShapeDrawable : public Drawable {
public:
    void Draw(View3D& view) override;

    uint32_t colour = 0;
    const Matrix4* matrix = nullptr;
};

// The shared unit sphere, scaled and placed by the matrix.
class SphereShapeDrawable : public Drawable {
public:
    void Draw(View3D& view) override;

    uint32_t colour = 0;
    const Matrix4* matrix = nullptr;
};

// How a mesh is shown. Other values show nothing.
enum class MeshMode : int32_t {
    Box = 1,       // the shared box
    Outlines = 2,  // every triangle's outline
    Points = 3,    // the points of the mesh, 5 pixels each
    Flat = 5,      // lit solid triangles, one face normal each
    Smooth = 6,    // lit solid triangles with vertex normals; flat without them
};

// A triangle mesh. Below a density of 100 percent only a share of the triangles is drawn,
// evenly spread: at 50 every second one, at 25 every fourth.
class MeshShapeDrawable : public Drawable {
public:
    void Draw(View3D& view) override;

    uint32_t colour = 0;
    const Matrix4* matrix = nullptr;
    uint16_t density = 100;  // percent of the triangles drawn
    const TriangleSet* mesh = nullptr;
    // One per polygon of the mesh's object, indexed by a triangle's polygon.
    const VectorSet* faceNormals = nullptr;
    // One per point; only the smooth mode uses them.
    const VectorSet* vertexNormals = nullptr;
    MeshMode mode = MeshMode::Outlines;

private:
    void DrawOutlines() const;
    void DrawPoints() const;
    void DrawSolid(View3D& view, MeshMode solid) const;
    void AddSolidToBuffer(View3D& view, MeshMode solid) const;
    void DrawSolidOpaque(MeshMode solid) const;
    bool HasNormalsFor(MeshMode solid) const;
};

// The points of a point set as unlit dots.
class PointCloudDrawable : public Drawable {
public:
    void Draw(View3D& view) override;

    uint32_t colour = 0;
    const Matrix4* matrix = nullptr;
    const PointSet* points = nullptr;
    int32_t pointSize = 2;  // pixels
};
