/*
 * Connects each row type to its own editor type: CreateEditor makes the editor, and Bind passes
 * the data on to it. A Bind before CreateEditor finds no editor and binds nothing, so the order
 * matters.
 */
#include "document/ShapeEditorRows.h"

void ShapeTypeRow::CreateEditor() { MakeEditorOnce<ShapeTypeField>(LabelColour()); }

void ShapeTypeRow::Bind(Shape* shape, GeometryCache* cache) {
    if (ShapeEditor()) ShapeEditor()->Bind(shape, cache);
}

void SourceShapeTypeRow::CreateEditor() { MakeEditorOnce<SourceShapeField>(LabelColour()); }

void SourceShapeTypeRow::Bind(ParticleSource* source, GeometryCache* cache) {
    if (SourceEditor()) SourceEditor()->Bind(source, cache);
    Refresh();
}

void ObjectSourceHost::CreateEditor() { MakeEditorOnce<ObjectSourceField>(LabelColour()); }

void ObjectSourceHost::Bind(int32_t* recordType, ObjectSourceFiles* files) {
    if (ObjectSourceEditor()) ObjectSourceEditor()->Bind(recordType, files);
}
