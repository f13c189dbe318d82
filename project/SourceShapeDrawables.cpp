/*
 * Chooses and fills the one drawable that shows a particle source's shape, and leaves drawing it
 * to the caller. Refresh acquires what the source's type and file call for; Shape then sets the
 * colour and hands out the matching drawable. After a change of type or file, Refresh has to run
 * before the next Shape, or the new type's drawable has no geometry to show.
 */
#include "project/SourceShapeDrawables.h"

#include "engine/CurrentSimulation.h"
#include "engine/ParticleSource.h"
#include "engine/Simulation.h"

SourceShapeDrawables::SourceShapeDrawables(const ParticleSource& source) : source_(source) {
    sphere_.matrix = &source.worldMatrix;
    box_.matrix = &source.worldMatrix;
    mesh_.matrix = &source.worldMatrix;
    points_.matrix = &source.worldMatrix;
    image_.matrix = &source.worldMatrix;
    Refresh();
}

void SourceShapeDrawables::Refresh() {
    held_.Release();
    mesh_.mesh = nullptr;
    mesh_.faceNormals = nullptr;
    points_.points = nullptr;
    Simulation* simulation = CurrentSimulation();
    if (simulation == nullptr || *source_.FileName() == '\0') return;
    GeometryCache& cache = simulation->geometryCache;
    // When an acquire fails, the remaining tests ask for other types and fail too, so the pointers
    // stay null.
    if (source_.type == SourceType::ObjectVertices && held_.AcquirePoints(cache, source_.FileName())) {
        points_.points = held_.Points();
    } else if (source_.type == SourceType::ObjectFaces && held_.AcquireMesh(cache, source_.FileName())) {
        mesh_.mesh = held_.Triangles();
        mesh_.faceNormals = held_.FaceNormals();
        mesh_.mode = MeshMode::Flat;
    } else if (source_.type == SourceType::Bitmap) {
        static_cast<void>(held_.AcquireImage(cache, source_.FileName()));
    }
}

// The result points to a member, so it lasts as long as this object, and a later call for the same
// type recolours it.
Drawable* SourceShapeDrawables::Shape(uint32_t colour, int32_t pointSize) {
    switch (source_.type) {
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
void SourceShapeDrawables::ShowImage() {
    // Both tests are needed: freeing the texture leaves the held image the same, and a new image
    // leaves the old texture in place.
    if (image_.Texture() != 0 && textured_ == held_.Image()) return;
    image_.SetImage(held_.Image());
    textured_ = held_.Image();
}
