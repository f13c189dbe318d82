/*
 * Picks one of three drawables, sphere, box or mesh, by the frame's current shape type and queues
 * it for the view. The drawables hold the address of the frame's world matrix, so a moved frame
 * needs no new set-up. The mesh is borrowed from the Simulation's geometry cache instead, so
 * AcquireMesh has to run again whenever the object shape changes.
 */
#include "project/BoundingShapeDrawables.h"

#include "document/ViewContext.h"
#include "engine/CurrentSimulation.h"
#include "engine/ItemFrame.h"
#include "engine/ObjectShape.h"
#include "engine/Simulation.h"

BoundingShapeDrawables::BoundingShapeDrawables(const ItemFrame& frame) : frame_(frame) {
    sphere_.matrix = &frame.worldMatrix;
    box_.matrix = &frame.worldMatrix;
    mesh_.matrix = &frame.worldMatrix;
    mesh_.mode = MeshMode::Flat;
    AcquireMesh();
}

void BoundingShapeDrawables::AcquireMesh() {
    // Both pointers are cleared along with the release, so the early returns below leave none into
    // geometry already given back.
    held_.Release();
    mesh_.mesh = nullptr;
    mesh_.faceNormals = nullptr;
    const ObjectShape* object = frame_.shape.Object();
    Simulation* simulation = CurrentSimulation();
    if (object == nullptr || !object->HasTree() || simulation == nullptr) return;
    if (!held_.AcquireMesh(simulation->geometryCache, object->FileName())) return;
    mesh_.mesh = held_.Triangles();
    mesh_.faceNormals = held_.FaceNormals();
}

int32_t BoundingShapeDrawables::Draw(ViewContext& context, uint32_t colour) {
    Drawable* drawable = nullptr;
    switch (frame_.shape.Type()) {
        case ShapeType::Sphere:
        case ShapeType::Ellipsoid:
            sphere_.colour = colour;
            drawable = &sphere_;
            break;
        case ShapeType::Box:
            box_.colour = colour;
            drawable = &box_;
            break;
        case ShapeType::Object:
            mesh_.colour = colour;
            drawable = &mesh_;
            break;
    }
    if (drawable == nullptr) return 0;
    context.drawables->Append(drawable);
    return 1;
}
