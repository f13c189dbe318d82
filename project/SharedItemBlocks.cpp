/*
 * Writes and reads the project-file blocks for affected groups, bounding shapes and particle
 * sources, with the placements, shapes and file names nested in them. The writers emit their keys
 * in a fixed order and return the first failure. The readers accept keywords in whatever order
 * they come, skip unknown ones, and leave a value alone when its keyword is absent. Types are
 * stored as words whose place in a table is the type value, so writer and reader must share the
 * table. Names of groups, parents and files are resolved while reading, through the current
 * Simulation and the current item registry.
 */
#include "project/SharedItemBlocks.h"

#include <array>

#include "engine/CurrentLayoutItemRegistry.h"
#include "engine/CurrentSimulation.h"
#include "engine/ItemFrame.h"
#include "engine/LayoutItem.h"
#include "engine/LayoutItemRegistry.h"
#include "engine/ObjectShape.h"
#include "engine/ParticleBuffer.h"
#include "engine/ParticleSource.h"
#include "engine/Simulation.h"
#include "formats/ProjectFileStream.h"
#include "formats/ProjectPaths.h"
#include "project/BoundingShapeDrawables.h"
#include "ui/ToolkitServices.h"

namespace {

// Keeps the earliest failure of a chain of writes. The second argument is evaluated before the
// call, so each write in a chain is still attempted after one has failed; only its code is
// dropped. A step that must not run after a failure needs a test of its own.
int FirstFailure(int code, int next) { return code != kStreamOk ? code : next; }

// The project-file words of the shape types, by type value.
constexpr std::array<const char*, 3> kSolidShapeWords = {"Sphere", "Ellipsoid", "Box"};
// Kept apart from the table above because this word, unlike the solid shapes, is followed by a
// block with a file name.
constexpr const char* kObjectShapeWord = "Item";

// The project-file words of the source types, by type value.
constexpr std::array<const char*, 7> kSourceTypeWords = {
    "EllipseVolume", "EllipseSurface", "BoxVolume", "BoxSurface", "ObjectVertices", "ObjectFaces", "Bitmap"};

bool IsObjectSource(SourceType type) {
    return type == SourceType::ObjectVertices || type == SourceType::ObjectFaces;
}

// Decides whether a File block follows the "Type" line. Writer and reader both ask it, so they
// agree on where the block is expected.
bool HasSourceFile(SourceType type) { return IsObjectSource(type) || type == SourceType::Bitmap; }

// A block of one line, File "name", with the name made relative to the content folder when
// asked.
int WriteFileBlock(ProjectFileStream& stream, const char* name, bool relative) {
    const char* stored = relative ? MakeRelativePath(name, ToolkitServices::ContentFolder()) : name;
    const String quoted = String("\"") + stored + "\"";
    int code = stream.BeginBlock();
    code = FirstFailure(code, stream.WriteKey("File"));
    code = FirstFailure(code, stream.WriteLine(quoted.Text()));
    return FirstFailure(code, stream.EndBlock());
}

// Reads the block of File lines after the current line and hands each non-empty name, made
// absolute when asked, to load. Returns the code that ended the block, or that of opening it.
template <class Load>
int ReadFileBlock(ProjectFileStream& stream, bool absolute, Load load) {
    int code = stream.BeginBlock();
    if (code != kStreamOk) return code;
    String keyword;
    while ((code = stream.NextKeyword(keyword)) == kStreamOk) {
        if (keyword != "File") {
            stream.SkipLine();
            continue;
        }
        String name;
        code = stream.ReadLine(name);
        if (code != kStreamOk) return code;
        StripQuotes(name);
        // An empty name, written as File "", does not reach load, so what the item already holds
        // stays.
        if (name.IsEmpty()) continue;
        // A path that cannot be made absolute is tried as it was written.
        if (absolute) (void)MakeAbsolutePath(name, ToolkitServices::ContentFolder());
        load(name.Text());
    }
    return code;
}

// Null without a current Simulation. The readers then still go through the File block, which keeps
// the stream in step, but load nothing.
GeometryCache* CurrentGeometryCache() {
    Simulation* simulation = CurrentSimulation();
    return simulation != nullptr ? &simulation->geometryCache : nullptr;
}

int WriteParentItem(ProjectFileStream& stream, const ItemPlacement& placement) {
    // No parent means no line at all, so reading such a block leaves the placement's parent
    // untouched.
    if (placement.Parent() == nullptr) return kStreamOk;
    int code = stream.WriteKey("ParentItem");
    return FirstFailure(code, stream.WriteLine(placement.Parent()->name.Text()));
}

void ReadParentItem(ProjectFileStream& stream, ItemPlacement& placement) {
    String name;
    if (stream.ReadLine(name) != kStreamOk) return;
    LayoutItemRegistry* registry = CurrentLayoutItemRegistry();
    // Without a registry the name has been read from the stream all the same, and the parent stays
    // as it was.
    if (registry != nullptr) placement.AdoptParent(registry->AcquireByName(name));
}

int WritePlacement(ProjectFileStream& stream, const ItemPlacement& placement) {
    int code = WriteParentItem(stream, placement);
    code = FirstFailure(code, stream.WriteKey("Position"));
    code = FirstFailure(code, WriteVectorParameter(stream, placement.Position));
    code = FirstFailure(code, stream.WriteKey("Orientation"));
    code = FirstFailure(code, WriteVectorParameter(stream, placement.Orientation));
    code = FirstFailure(code, stream.WriteKey("Size"));
    return FirstFailure(code, WriteVectorParameter(stream, placement.Size));
}

// The placement's keywords; false for a keyword that is not one of them.
bool ReadPlacementKeyword(ProjectFileStream& stream, const String& keyword, ItemPlacement& placement) {
    // False means that nothing was read after the keyword, so the caller can still try its own
    // keywords or skip the line. True is returned even when reading the value failed.
    if (keyword == "ParentItem") {
        ReadParentItem(stream, placement);
    } else if (keyword == "Position") {
        ReadVectorParameter(stream, placement.Position);
    } else if (keyword == "Orientation") {
        ReadVectorParameter(stream, placement.Orientation);
    } else if (keyword == "Size") {
        ReadVectorParameter(stream, placement.Size);
    } else {
        return false;
    }
    return true;
}

ParticleBuffer* FindGroup(Simulation& simulation, uint32_t referenceId) {
    // First and Next move a position kept by the list itself, so this search must not run inside
    // another walk over the same list.
    PointerList<ParticleBuffer>& groups = simulation.Groups();
    for (ParticleBuffer* group = groups.First(); group != nullptr; group = groups.Next()) {
        if (group->serialId == referenceId) return group;
    }
    return nullptr;
}

GroupLink* FindLink(GroupLinkList& links, const ParticleBuffer* group) {
    for (const std::unique_ptr<GroupLink>& link : links) {
        if (link->group == group) return link.get();
    }
    return nullptr;
}

// The weight of one "PGroup" line, or the rest of the line dropped when it names no linked
// group.
void ReadAffectedGroup(ProjectFileStream& stream, GroupLinkList& links, Simulation* simulation) {
    uint32_t referenceId = 0;
    ParticleBuffer* group = nullptr;
    // The id is read only when there is a Simulation to search; otherwise SkipLine below drops id
    // and weight together. When the id was read but its group is unknown or not linked, only the
    // weight is left to drop. Links are not created here: they have to exist before their weights
    // are read.
    if (simulation != nullptr && stream.ReadUnsigned(referenceId) == kStreamOk) group = FindGroup(*simulation, referenceId);
    GroupLink* link = group != nullptr ? FindLink(links, group) : nullptr;
    if (link != nullptr) {
        ReadParameter(stream, *link);
    } else {
        stream.SkipLine();
    }
}

// The "Type" line's value and, for the object and image types, the block of its file.
void ReadSourceType(ProjectFileStream& stream, ParticleSource& source) {
    String word;
    if (stream.ReadLine(word) != kStreamOk) return;
    // The index of the matching word becomes the type, so "BoxVolume" gives 2. A word that matches
    // none leaves the source's type as it was.
    for (size_t type = 0; type < kSourceTypeWords.size(); ++type) {
        if (word != kSourceTypeWords[type]) continue;
        source.type = static_cast<SourceType>(type);
        if (!HasSourceFile(source.type)) return;
        // Object names were stored relative to the content folder and are made absolute again; a
        // bitmap's name is used as written. This has to mirror the flag WriteParticleSource
        // passes.
        ReadFileBlock(stream, IsObjectSource(source.type), [&](const char* name) {
            if (GeometryCache* cache = CurrentGeometryCache()) source.LoadFile(name, *cache);
        });
        return;
    }
}

}  // namespace

// The caller has written the key; the empty line ends it, and the block follows. A group is
// referred to by its serialId, the number FindGroup looks for when reading.
int WriteAffectedGroups(ProjectFileStream& stream, const GroupLinkList& links) {
    int code = stream.WriteLine("");
    code = FirstFailure(code, stream.BeginBlock());
    for (const std::unique_ptr<GroupLink>& link : links) {
        String id;
        id.Format("%u", link->group->serialId);
        code = FirstFailure(code, stream.WriteKey("PGroup"));
        code = FirstFailure(code, stream.WriteWord(id.Text()));
        code = FirstFailure(code, WriteParameter(stream, *link));
    }
    return FirstFailure(code, stream.EndBlock());
}

// Only a failure to open the block is returned. Whatever code ends the keyword loop, the result is
// kStreamOk.
int ReadAffectedGroups(ProjectFileStream& stream, GroupLinkList& links, Simulation* simulation) {
    stream.SkipLine();
    const int code = stream.BeginBlock();
    if (code != kStreamOk) return code;
    String keyword;
    while (stream.NextKeyword(keyword) == kStreamOk) {
        if (keyword == "PGroup") {
            ReadAffectedGroup(stream, links, simulation);
        } else {
            stream.SkipLine();
        }
    }
    return kStreamOk;
}

int WriteShapeValue(ProjectFileStream& stream, const Shape& shape) {
    const auto type = static_cast<size_t>(shape.Type());
    // Type values 0 to 2 index the table. Anything beyond is taken to be an object, which the cast
    // below relies on, so a new solid shape needs its word in the table.
    if (type < kSolidShapeWords.size()) return stream.WriteLine(kSolidShapeWords[type]);
    const auto& object = static_cast<const ObjectShape&>(shape.Implementation());
    const int code = stream.WriteLine(kObjectShapeWord);
    return FirstFailure(code, WriteFileBlock(stream, object.FileName(), true));
}

int ReadShapeValue(ProjectFileStream& stream, Shape& shape) {
    String value;
    const int code = stream.ReadLine(value);
    if (code != kStreamOk) return code;
    for (size_t type = 0; type < kSolidShapeWords.size(); ++type) {
        if (value == kSolidShapeWords[type]) {
            shape.SetType(static_cast<ShapeType>(type));
            return code;
        }
    }
    // An unknown word leaves the shape unchanged and still returns success, since the line itself
    // was read.
    if (value != kObjectShapeWord) return code;
    // Set before the file is read: the shape becomes an object even when the block names no file
    // or there is no cache to load it into.
    shape.SetType(ShapeType::Object);
    return ReadFileBlock(stream, true, [&](const char* name) {
        if (GeometryCache* cache = CurrentGeometryCache()) shape.LoadObject(name, *cache);
    });
}

int WriteBoundingShape(ProjectFileStream& stream, const ItemFrame& frame) {
    int code = stream.WriteLine("");
    code = FirstFailure(code, stream.BeginBlock());
    code = FirstFailure(code, WritePlacement(stream, frame));
    code = FirstFailure(code, stream.WriteKey("Negate"));
    code = FirstFailure(code, WriteParameter(stream, frame.Negate));
    code = FirstFailure(code, stream.WriteKey("Shape"));
    code = FirstFailure(code, WriteShapeValue(stream, frame.shape));
    return FirstFailure(code, stream.EndBlock());
}

// Returns the code that ended the keyword loop, or that of opening the block. Failures of single
// values are not passed on, and the loop continues with the next keyword.
int ReadBoundingShape(ProjectFileStream& stream, ItemFrame& frame) {
    stream.SkipLine();
    int code = stream.BeginBlock();
    if (code != kStreamOk) return code;
    String keyword;
    while ((code = stream.NextKeyword(keyword)) == kStreamOk) {
        if (ReadPlacementKeyword(stream, keyword, frame)) continue;
        if (keyword == "Negate") {
            ReadParameter(stream, frame.Negate);
        } else if (keyword == "Shape") {
            ReadShapeValue(stream, frame.shape);
        } else {
            stream.SkipLine();
        }
    }
    return code;
}

int WriteBoundingShapeKeyword(ProjectFileStream& stream, const ItemFrame& frame) {
    const int code = stream.WriteKey("BoundingShape");
    return code == kStreamOk ? WriteBoundingShape(stream, frame) : code;
}

bool ReadBoundingShapeKeyword(ProjectFileStream& stream, const String& keyword, ItemFrame& frame,
                              BoundingShapeDrawables& drawables) {
    if (!(keyword == "BoundingShape")) return false;
    // The keyword is the item's however its block ended.
    static_cast<void>(ReadBoundingShape(stream, frame));
    // Has to follow the read, which may have changed the shape's type or file. It runs after a
    // partly read block too, since the keywords before the failure have taken effect.
    drawables.AcquireMesh();
    return true;
}

int WriteParticleSource(ProjectFileStream& stream, const ParticleSource& source) {
    int code = stream.WriteLine("");
    code = FirstFailure(code, stream.BeginBlock());
    code = FirstFailure(code, WritePlacement(stream, source));
    code = FirstFailure(code, stream.WriteKey("Ordered"));
    code = FirstFailure(code, WriteParameter(stream, source.Ordered));
    code = FirstFailure(code, stream.WriteKey("UseNormals"));
    code = FirstFailure(code, WriteParameter(stream, source.UseNormals));
    code = FirstFailure(code, stream.WriteKey("Type"));
    // The type indexes the table unchecked, so it must be one of the seven values that have a
    // word.
    code = FirstFailure(code, stream.WriteLine(kSourceTypeWords[static_cast<size_t>(source.type)]));
    // The File block has to come directly after the "Type" line, because ReadSourceType opens it
    // as soon as it has recognised the word.
    if (HasSourceFile(source.type)) code = FirstFailure(code, WriteFileBlock(stream, source.FileName(), IsObjectSource(source.type)));
    return FirstFailure(code, stream.EndBlock());
}

// Returns nothing: a block that cannot be opened leaves the source as it was, and one that breaks
// off keeps the values read so far.
void ReadParticleSource(ProjectFileStream& stream, ParticleSource& source) {
    stream.SkipLine();
    if (stream.BeginBlock() != kStreamOk) return;
    String keyword;
    while (stream.NextKeyword(keyword) == kStreamOk) {
        if (ReadPlacementKeyword(stream, keyword, source)) continue;
        if (keyword == "Ordered") {
            ReadParameter(stream, source.Ordered);
        } else if (keyword == "UseNormals") {
            ReadParameter(stream, source.UseNormals);
        } else if (keyword == "Type") {
            ReadSourceType(stream, source);
        } else {
            stream.SkipLine();
        }
    }
}
