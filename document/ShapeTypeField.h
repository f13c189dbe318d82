#pragma once

#include <cstdint>

#include "document/ShapeFileField.h"

class GeometryCache;
class Shape;

// The editor of a bounding shape's type: "Ellipsoid", "Box" or "LW Object"; an object shape
// also shows its file and the size of its collision tree, and asks for another file.
class ShapeTypeField : public ShapeFileField {
public:
    explicit ShapeTypeField(Control* sheet);

    // The cache the shape loads its object from; null unbinds.
    virtual void Bind(Shape* shape, GeometryCache* cache);
    void Refresh() override;
    // The file request; the chosen file is loaded into the shape.
    void Browse() override;
    // A new type replaces the shape's solid (an object without a file), and the sheet hears.
    void OnTypeChosen() override;

    Shape* BoundShape() const { return shape_; }

private:
    void ShowObjectFile();

    Shape* shape_ = nullptr;
    GeometryCache* cache_ = nullptr;
};
