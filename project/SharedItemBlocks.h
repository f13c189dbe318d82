#pragma once

#include "engine/GroupLink.h"

class BoundingShapeDrawables;
class ItemFrame;
class ParticleSource;
class ProjectFileStream;
class Shape;
class Simulation;
class String;

// The blocks that several items store in the project file under keywords of their own: the
// groups a controller acts on with their weights, a bounding shape, a particle source, and the
// shape value inside a bounding shape. The item writes its keyword (WriteKey, which leaves the
// line open) and calls the writer; its reader calls the block reader when it meets its keyword,
// with the rest of the keyword's line unread.
//
// Files are stored relative to the host's content folder when they lie under it, and made
// absolute against it again when read; images keep their host names. Parent items and files
// are restored only while there is a current Simulation (its Layout item registry and geometry
// cache); without one the readers still consume their blocks.
//
// Writers return the first stream failure (kStreamOk when every line went out).

// "PGroup <ReferenceID> <weight>" for every link, in the links' order.
int WriteAffectedGroups(ProjectFileStream& stream, const GroupLinkList& links);
// Puts each weight read into the link to the group of that ReferenceID among the simulation's
// groups; a group that does not exist, or that has no link, is passed over. Returns the code of
// opening the block (kStreamOk, or the stream's error).
int ReadAffectedGroups(ProjectFileStream& stream, GroupLinkList& links, Simulation* simulation);

// "Sphere", "Ellipsoid", "Box", or "Item" with a block holding the object's "File".
int WriteShapeValue(ProjectFileStream& stream, const Shape& shape);
// Sets the shape's type from the value and, for "Item", loads its file. Any other value
// changes nothing. Returns the last stream code.
int ReadShapeValue(ProjectFileStream& stream, Shape& shape);

// ParentItem (when there is one), Position, Orientation, Size, Negate and Shape.
int WriteBoundingShape(ProjectFileStream& stream, const ItemFrame& frame);
// Returns the code that ended the block (kStreamEndOfBlock at its closing brace), or that of
// opening it.
int ReadBoundingShape(ProjectFileStream& stream, ItemFrame& frame);

// The last entry of every controller with a bounding shape: the "BoundingShape" keyword and
// its block.
[[nodiscard]] int WriteBoundingShapeKeyword(ProjectFileStream& stream, const ItemFrame& frame);
// Reads the block on the "BoundingShape" keyword, then has the drawables take the shape's mesh
// again, so that the item shows it at once; false for any other keyword.
[[nodiscard]] bool ReadBoundingShapeKeyword(ProjectFileStream& stream, const String& keyword, ItemFrame& frame,
                                            BoundingShapeDrawables& drawables);

// ParentItem (when there is one), Position, Orientation, Size, Ordered, UseNormals and Type,
// with a block holding the "File" of the object and image types.
int WriteParticleSource(ProjectFileStream& stream, const ParticleSource& source);
void ReadParticleSource(ProjectFileStream& stream, ParticleSource& source);
