#pragma once

#include <cstdint>
#include <memory>

#include "engine/ContactRecord.h"
#include "engine/ShapeImplementation.h"
#include "foundation/Vec3.h"

class GeometryCache;
class ObjectShape;

// The values are those of the project file and the shape menu.
enum class ShapeType : int32_t { Sphere = 0, Ellipsoid = 1, Box = 2, Object = 3 };

// The solid that an item frame bounds, answering in the frame's own space whether a point is
// inside and where a move met the surface. It owns its implementation, which always exists.
class Shape {
public:
    // An ellipsoid of radii (1, 1, 1).
    Shape();
    // The same type and dimensions; an object shape holds its own reference to the same mesh.
    Shape(const Shape& other);
    Shape& operator=(const Shape&) = delete;
    ~Shape();

    ShapeType Type() const { return type_; }
    // Replaces the solid with a new one of that type at its default dimensions: a sphere of
    // radius 1, an ellipsoid of radii (1, 1, 1), a box of half sizes (1, 1, 1), an object shape
    // without a mesh (which holds nothing until LoadObject). A value that names no type gives
    // a sphere, and Type then answers Sphere, so that every caller that switches on the type
    // treats it as the sphere it is.
    void SetType(ShapeType type);
    // Only for an object shape (false otherwise): ObjectShape::Load. The cache must outlive the
    // shape while it holds the mesh.
    bool LoadObject(const char* fileName, GeometryCache& cache);

    // See ShapeImplementation::Inside.
    bool Inside(const Vec3& p, const Vec3& q, ContactRecord* contact) const {
        return implementation_->Inside(p, q, contact);
    }
    // See ShapeImplementation::Resize.
    void Resize(const Vec3& size) { implementation_->Resize(size); }
    const ShapeImplementation& Implementation() const { return *implementation_; }
    // The object solid of an object shape; null for the other types.
    const ObjectShape* Object() const;

private:
    ShapeType type_ = ShapeType::Ellipsoid;
    std::unique_ptr<ShapeImplementation> implementation_;
};
