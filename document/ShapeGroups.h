#pragma once

#include "document/ParameterRow.h"
#include "document/PropertyRow.h"
#include "document/ShapeEditorRows.h"
#include "document/ValueRows.h"
#include "document/VectorParameterRow.h"

class GeometryCache;
class ItemFrame;
class ItemPlacement;
class Parameter;
class ParticleSource;

// The rows of a placement that shapes and sources share, children of their group row:
// "Parent", "Position", "Orientation" and "Scale".
class PlacementRows {
public:
    // Builds the four rows with the sheet as parent and attaches them to the group.
    PlacementRows(Control* sheet, PropertyRow& group);

    void CreateEditors();
    // The parent choice takes the current registry and the scene's item names while there
    // is a placement; null unbinds every row.
    void Bind(ItemPlacement* placement);

    ItemChoiceRow& Parent() const { return *parent_; }
    PositionVectorRow& Position() const { return *position_; }
    RotationVectorRow& Orientation() const { return *orientation_; }
    ScaleVectorRow& Scale() const { return *scale_; }

private:
    ItemChoiceRow* parent_;  // rows of the sheet, linked below the group
    PositionVectorRow* position_;
    RotationVectorRow* orientation_;
    ScaleVectorRow* scale_;
};

// A bounding shape that can be switched on: its own editor is the on/off switch, its rows
// the placement, "Negate" and "Shape Type".
class BoundingShapeGroup : public ParameterRow {
public:
    explicit BoundingShapeGroup(Control* sheet);

    void CreateEditor() override;
    // Null values unbind; the cache is the one the shape loads objects from.
    void Bind(Parameter* used, ItemFrame* frame, GeometryCache* cache);

    const PlacementRows& Placement() const { return placement_; }
    ParameterRow& Negate() const { return *negate_; }
    ShapeTypeRow& Type() const { return *type_; }

private:
    PlacementRows placement_;
    ParameterRow* negate_;
    ShapeTypeRow* type_;
};

// A placed shape that is always used: the placement and "Shape Type".
class ShapeGroup : public PropertyRow {
public:
    explicit ShapeGroup(Control* sheet);

    void CreateEditor() override;
    void Bind(ItemFrame* frame, GeometryCache* cache);

    const PlacementRows& Placement() const { return placement_; }
    ShapeTypeRow& Type() const { return *type_; }

private:
    PlacementRows placement_;
    ShapeTypeRow* type_;
};

// A particle source: the placement, "Ordered", "Use Normals" and "Shape Type".
class SourceShapeGroup : public PropertyRow {
public:
    explicit SourceShapeGroup(Control* sheet);

    void CreateEditor() override;
    void Bind(ParticleSource* source, GeometryCache* cache);

    const PlacementRows& Placement() const { return placement_; }
    ParameterRow& Ordered() const { return *ordered_; }
    ParameterRow& UseNormals() const { return *useNormals_; }
    SourceShapeTypeRow& Type() const { return *type_; }

private:
    PlacementRows placement_;
    ParameterRow* ordered_;
    ParameterRow* useNormals_;
    SourceShapeTypeRow* type_;
};
