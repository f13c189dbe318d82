/*
 * Turns shapes, meshes and point sets into immediate-mode OpenGL calls, or hands them to the view
 * to draw later. Each Draw applies the owner's matrix, if there is one, to the model-view matrix,
 * which the view resets to the identity before each drawable. In a transparent view, translucent
 * glyphs are deferred along with that matrix, and solid mesh triangles go into the view's
 * PrimitiveBuffer, which is flushed after the last drawable. Outlines, points and the solids of an
 * opaque view are drawn at once.
 */
#include "view3d/ShapeDrawables.h"

#include <GL/gl.h>

#include "engine/GeometryEntries.h"
#include "view3d/GLStateScope.h"
#include "view3d/GlyphList.h"
#include "view3d/Placement.h"
#include "view3d/View3D.h"

namespace {

// Picks a share of the triangles in order: a triangle is drawn when the accumulator has
// reached 100, which then pays 100; every triangle adds the density.
class DensityFilter {
public:
    explicit DensityFilter(uint16_t density) : density_(density) {}
    bool Next() {
        if (density_ >= 100) return true;
        // Tested before the density is added, so below 100 the first triangle is never drawn. At
        // 50 the accumulator reads 0, 50, 100, 50, 100, and the third and fifth triangles pass; at
        // 0 none does.
        const bool drawn = accumulator_ >= 100;
        // Subtracting keeps the remainder, which holds the share exact over a long mesh: at 30 the
        // test passes at 120 and 20 carries over.
        if (drawn) accumulator_ -= 100;
        accumulator_ += density_;
        return drawn;
    }

private:
    int32_t density_;
    int32_t accumulator_ = 0;
};

void MultiplyIfSet(const Matrix4* matrix) {
    if (matrix) MultiplyGLMatrix(*matrix);
}

const Vec3& PointOf(const TriangleSet& mesh, const Triangle& triangle, int corner) {
    return mesh.pointSet->points[triangle.points[corner]];
}

// An opaque shape writes depth, so the particles drawn after it stay hidden behind it. A
// translucent one in a transparent view waits for the view's last pass, so that what lies
// behind it, drawn before or after, shows through tinted.
void DrawShapeGlyph(View3D& view, GlyphList& glyph, uint32_t colour) {
    // The placement must already be applied: deferring copies the model-view matrix current at
    // this moment. The view sets the colour itself when it draws the glyph.
    if (view.IsTransparent() && IsTranslucent(colour)) {
        view.DeferTranslucent(glyph, colour);
        return;
    }
    SetGLColour(colour);
    glyph.Draw(view);
}

}  // namespace

void BoxShapeDrawable::Draw(View3D& view) {
    MultiplyIfSet(matrix);
    DrawShapeGlyph(view, SharedBoxGlyph(), colour);
}

void SphereShapeDrawable::Draw(View3D& view) {
    MultiplyIfSet(matrix);
    DrawShapeGlyph(view, SharedSphereGlyph(), colour);
}

// Mesh ---------------------------------------------------------------------------------------

void MeshShapeDrawable::Draw(View3D& view) {
    if (mesh == nullptr || mesh->pointSet == nullptr) return;
    // Outlines and points rely on this colour; the other modes set or pass on their own.
    SetGLColour(colour);
    if (matrix) MultiplyGLMatrix(*matrix);
    else glLoadIdentity();
    switch (mode) {
    case MeshMode::Box: DrawShapeGlyph(view, SharedBoxGlyph(), colour); break;
    case MeshMode::Outlines: DrawOutlines(); break;
    case MeshMode::Points: DrawPoints(); break;
    case MeshMode::Flat:
    case MeshMode::Smooth: DrawSolid(view, mode); break;
    }
}

void MeshShapeDrawable::DrawOutlines() const {
    DensityFilter filter(density);
    for (const Triangle& triangle : mesh->triangles) {
        if (!filter.Next()) continue;
        glBegin(GL_LINE_LOOP);
        for (int corner = 0; corner < 3; ++corner) {
            const Vec3& p = PointOf(*mesh, triangle, corner);
            glVertex3d(p.x, p.y, p.z);
        }
        glEnd();
    }
}

void MeshShapeDrawable::DrawPoints() const {
    FloatStateScope size(GL_POINT_SIZE, glPointSize);
    glPointSize(5.0f);
    glBegin(GL_POINTS);
    // The density plays no part here: every point is drawn, even one that no triangle uses.
    for (const Vec3& p : mesh->pointSet->points) glVertex3d(p.x, p.y, p.z);
    glEnd();
}

// Vertex normals are indexed by point and face normals by polygon; a set that does not
// cover the mesh's indices is not used. The smooth mode falls back to flat faces.
bool MeshShapeDrawable::HasNormalsFor(MeshMode solid) const {
    if (solid == MeshMode::Smooth) return vertexNormals && vertexNormals->Count() >= mesh->pointSet->Count();
    // The count is not compared here because the index is a triangle's polygon, which both solid
    // paths check triangle by triangle.
    return faceNormals != nullptr;
}

void MeshShapeDrawable::DrawSolid(View3D& view, MeshMode solid) const {
    if (solid == MeshMode::Smooth && !HasNormalsFor(MeshMode::Smooth)) solid = MeshMode::Flat;
    // Reached with Flat after the fallback too, so a mesh with neither usable set draws nothing.
    if (!HasNormalsFor(solid)) return;
    // Draw has already multiplied the matrix in, and both paths below apply it again themselves;
    // without this reset the opaque path would place the mesh twice.
    glLoadIdentity();
    // The view's mode decides, not the colour: in a transparent view even an opaque mesh is
    // buffered and sorted.
    if (view.IsTransparent()) AddSolidToBuffer(view, solid);
    else DrawSolidOpaque(solid);
}

void MeshShapeDrawable::AddSolidToBuffer(View3D& view, MeshMode solid) const {
    PrimitiveBuffer& buffer = view.Primitives();
    buffer.SetModelMatrix(matrix ? *matrix : Matrix4{});
    // Each record is stamped with this colour as it is added, so it must be set before the loop,
    // as must the model matrix.
    buffer.currentColour = OpaqueAlphaColour(colour);
    const std::vector<Vec3>& points = mesh->pointSet->points;
    DensityFilter filter(density);
    for (const Triangle& t : mesh->triangles) {
        if (!filter.Next()) continue;
        const Vec3& p0 = points[t.points[0]];
        const Vec3& p1 = points[t.points[1]];
        const Vec3& p2 = points[t.points[2]];
        if (solid == MeshMode::Smooth) {
            const std::vector<Vec3>& n = vertexNormals->vectors;
            buffer.AddSmoothTriangle(p0, p1, p2, n[t.points[0]], n[t.points[1]], n[t.points[2]]);
        } else if (t.polygon >= 0 && t.polygon < faceNormals->Count()) {
            buffer.AddFlatTriangle(p0, p1, p2, faceNormals->vectors[t.polygon]);
        }
    }
}

void MeshShapeDrawable::DrawSolidOpaque(MeshMode solid) const {
    // Saves the material, colour tracking and shade model changed below. The current colour is not
    // among these groups and stays set after the pop.
    glPushAttrib(GL_ENABLE_BIT | GL_LIGHTING_BIT);
    MultiplyIfSet(matrix);
    SetGLColour(colour);
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, 50.0f);
    glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
    glEnable(GL_COLOR_MATERIAL);
    glShadeModel(solid == MeshMode::Smooth ? GL_SMOOTH : GL_FLAT);
    DensityFilter filter(density);
    glBegin(GL_TRIANGLES);
    for (const Triangle& t : mesh->triangles) {
        if (!filter.Next()) continue;
        // The filter has already counted this triangle, so one skipped for lack of a face normal
        // still uses up its turn.
        if (solid == MeshMode::Flat && (t.polygon < 0 || t.polygon >= faceNormals->Count())) continue;
        for (int corner = 0; corner < 3; ++corner) {
            const Vec3& n = solid == MeshMode::Smooth ? vertexNormals->vectors[t.points[corner]]
                                                      : faceNormals->vectors[t.polygon];
            // The normal is OpenGL state that holds until replaced, so a flat triangle sends it
            // once for all three corners.
            if (solid == MeshMode::Smooth || corner == 0) glNormal3d(n.x, n.y, n.z);
            const Vec3& p = PointOf(*mesh, t, corner);
            glVertex3d(p.x, p.y, p.z);
        }
    }
    glEnd();
    glPopAttrib();
}

// Point cloud --------------------------------------------------------------------------------

void PointCloudDrawable::Draw(View3D&) {
    if (points == nullptr) return;
    SetGLColour(colour);
    if (matrix) MultiplyGLMatrix(*matrix);
    else glLoadIdentity();
    FloatStateScope size(GL_POINT_SIZE, glPointSize);
    // Zero or a negative size keeps the point size already in force.
    if (pointSize > 0) glPointSize(static_cast<GLfloat>(pointSize));
    // The points carry no normals to light them by. This has to precede glBegin, since OpenGL
    // rejects such state changes inside a begin/end pair.
    EnableScope unlit(GL_LIGHTING, Capability::Off);
    glBegin(GL_POINTS);
    for (const Vec3& p : points->points) glVertex3d(p.x, p.y, p.z);
    glEnd();
}
