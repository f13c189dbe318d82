/*
 * Keeps a type tag and an owned solid in step: SetType replaces both, and copying clones the
 * solid. Object and LoadObject depend on that agreement, because they downcast on the tag alone.
 */
#include "engine/Shape.h"

#include "engine/BoxShape.h"
#include "engine/EllipsoidShape.h"
#include "engine/ObjectShape.h"
#include "engine/SphereShape.h"

Shape::Shape() : implementation_(std::make_unique<EllipsoidShape>()) {}

Shape::Shape(const Shape& other) : type_(other.type_), implementation_(other.implementation_->Clone()) {}

Shape::~Shape() = default;

void Shape::SetType(ShapeType type) {
    implementation_.reset();
    switch (type) {
        case ShapeType::Ellipsoid:
            implementation_ = std::make_unique<EllipsoidShape>();
            break;
        case ShapeType::Box:
            implementation_ = std::make_unique<BoxShape>();
            break;
        case ShapeType::Object:
            implementation_ = std::make_unique<ObjectShape>();
            break;
        // Takes Sphere itself as well as values that name no type. Rewriting type first keeps the
        // stored tag equal to the solid that was made.
        default:
            type = ShapeType::Sphere;
            implementation_ = std::make_unique<SphereShape>();
            break;
    }
    type_ = type;
}

const ObjectShape* Shape::Object() const {
    return type_ == ShapeType::Object ? static_cast<const ObjectShape*>(implementation_.get()) : nullptr;
}

bool Shape::LoadObject(const char* fileName, GeometryCache& cache) {
    if (type_ != ShapeType::Object) return false;
    return static_cast<ObjectShape&>(*implementation_).Load(fileName, cache);
}
