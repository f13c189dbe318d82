#pragma once

#include <cstdint>

#include "document/ObjectSourceField.h"
#include "document/PropertyRow.h"
#include "document/ShapeTypeField.h"
#include "document/SourceShapeField.h"

class GeometryCache;
class ParticleSource;
class Shape;

// The rows of the shape, source and object-source editors: each makes its editor once with
// the row's colours and hands it what it binds.

class ShapeTypeRow : public PropertyRow {
public:
    using PropertyRow::PropertyRow;
    void CreateEditor() override;
    void Bind(Shape* shape, GeometryCache* cache);
    ShapeTypeField* ShapeEditor() const { return static_cast<ShapeTypeField*>(Editor()); }
};

class SourceShapeTypeRow : public PropertyRow {
public:
    using PropertyRow::PropertyRow;
    void CreateEditor() override;
    // Then the row refreshes.
    void Bind(ParticleSource* source, GeometryCache* cache);
    SourceShapeField* SourceEditor() const { return static_cast<SourceShapeField*>(Editor()); }
};

class ObjectSourceHost : public PropertyRow {
public:
    using PropertyRow::PropertyRow;
    void CreateEditor() override;
    void Bind(int32_t* recordType, ObjectSourceFiles* files);
    ObjectSourceField* ObjectSourceEditor() const { return static_cast<ObjectSourceField*>(Editor()); }
};
