/*
 * Turns a source object's polygons into particles and writes three files from the one loaded
 * LwobObject. WritePolygonObject loads the source, lets CheckOutputs refuse unusable cases, then
 * writes the object, the particle map and the emitter source in turn, stopping at the first that
 * fails. The files agree only through order: WriteUnsharedGeometry and WriteParticleMap both go
 * through the source's polygons and their vertices in sequence, so entry n of the map describes
 * new point n. A change to either traversal has to be made in both.
 */
#include "formats/PolygonObjectWriter.h"

#include <string>
#include <vector>

#include "formats/LwobObject.h"

namespace {

// Returns the failure code so that callers can report and leave in one statement. It also serves
// when the first output cannot be opened.
int CouldNotAccessSource(const char* sourcePath, ObjectMessages& messages) {
    messages.push_back(MessageText("Could not access Polygon Source Object %s", sourcePath));
    return kObjectWriteFailed;
}

// The particle of every polygon of the source, details taking their polygon's.
std::vector<uint32_t> PolygonParticles(const LwobObject& source) {
    std::vector<uint32_t> particles;
    uint32_t particle = 0;
    for (const LwobObject::Polygon& polygon : source.Polygons()) {
        // The number rises at each polygon that is not a detail, except at the very first, which
        // keeps 0. A polygon, its detail and a second polygon give 0, 0, 1.
        if (!polygon.isDetail && !particles.empty()) ++particle;
        particles.push_back(particle);
    }
    return particles;
}

// The new points are the source's vertices in polygon order, so polygon p's vertices are
// the points from its first index on; only the indices change.
void WriteUnsharedGeometry(ObjectFileOutput& out, const LwobObject& source, const LwobObject::Chunk* surfaceNames) {
    const std::span<const LwobPoint> points = source.Points();
    out.Begin(0, kChunkPoints);
    // A point is written once for each use. Triangles 0 1 2 and 2 1 3 share an edge in the source;
    // here they become six points, with polygons 0 1 2 and 3 4 5.
    for (uint16_t index : source.Indices()) out.Bytes({points[index].xyz, sizeof(LwobPoint)});
    out.End();
    if (surfaceNames != nullptr) out.Chunk(surfaceNames->id, surfaceNames->data);
    std::vector<uint16_t> words;
    for (const LwobObject::Polygon& polygon : source.Polygons())
        AppendPolygonRecord(words, polygon, [&](uint32_t j) { return polygon.firstIndex + j; });
    out.WordsChunk(kChunkPolygons, words);
}

// The source's chunks in order; its points give way to the new geometry, which is
// written where its polygons were, with the surface names (held until then) between.
void WriteObject(ObjectFileOutput& out, const LwobObject& source, const char* shaderName) {
    out.Begin(kFormLwob, kIdForm);
    const LwobObject::Chunk* heldNames = nullptr;
    bool geometryWritten = false;
    for (const LwobObject::Chunk& chunk : source.Chunks()) {
        // The old points are dropped wherever they stand, since the new ones are written together
        // with the polygons.
        if (chunk.id == kChunkPoints) continue;
        // Names that come after the polygons are not held; they fall through to the plain copy
        // below and keep their place.
        if (chunk.id == kChunkSurfaceNames && !geometryWritten) {
            heldNames = &chunk;
        } else if (chunk.id == kChunkPolygons) {
            WriteUnsharedGeometry(out, source, heldNames);
            geometryWritten = true;
        } else if (chunk.id == kChunkSurface) {
            out.SurfaceCopy(chunk.data, shaderName);
        } else {
            out.Chunk(chunk.id, chunk.data);
        }
    }
    // Without a polygon chunk nothing has released the held names, so they are written here
    // instead of being lost.
    if (!geometryWritten && heldNames != nullptr) out.Chunk(heldNames->id, heldNames->data);
    out.End();
}

void WriteParticleMap(ObjectFileOutput& out, const LwobObject& source) {
    const std::vector<uint32_t> polygonParticles = PolygonParticles(source);
    std::vector<uint32_t> pointParticles;
    std::vector<uint8_t> origins;
    const std::span<const LwobPoint> points = source.Points();
    const LwobPoint* origin = nullptr;
    for (size_t p = 0; p < source.Polygons().size(); ++p) {
        const LwobObject::Polygon& polygon = source.Polygons()[p];
        // Details leave the origin alone, so their points get the first vertex of the polygon they
        // belong to. A triangle with a four-sided detail yields seven copies of the triangle's
        // first vertex.
        if (!polygon.isDetail) origin = &points[source.IndicesOf(polygon)[0]];
        for (uint32_t j = 0; j < polygon.vertexCount; ++j) {
            pointParticles.push_back(polygonParticles[p]);
            origins.insert(origins.end(), origin->xyz, origin->xyz + sizeof(LwobPoint));
        }
    }
    out.Begin(kFormParticleObject, kIdForm);
    out.LongsChunk(kChunkPointParticles, pointParticles);
    out.LongsChunk(kChunkPolygonParticles, polygonParticles);
    // One flag byte per polygon, unlike the maps of the point and segment objects, which hold one
    // per point.
    out.ZerosChunk(kChunkElementFlags, polygonParticles.size());
    out.Chunk(kChunkPolygonOrigins, origins);
    out.End();
}

// One point per particle, at its polygon's first vertex, each in a one-point polygon.
void WriteEmitterSource(ObjectFileOutput& out, const LwobObject& source) {
    std::vector<uint8_t> points;
    std::vector<uint16_t> polygons;
    for (const LwobObject::Polygon& polygon : source.Polygons()) {
        if (polygon.isDetail) continue;
        const LwobPoint& first = source.Points()[source.IndicesOf(polygon)[0]];
        points.insert(points.end(), first.xyz, first.xyz + sizeof(LwobPoint));
        // Each record is three words, so the words so far divided by 3 give the number of the
        // point just added: 6 words mean point 2. The cast relies on CheckOutputs having limited
        // the vertex total, which the particles cannot exceed.
        const uint16_t point = static_cast<uint16_t>(polygons.size() / 3);
        // One vertex, its point number, surface 1.
        polygons.insert(polygons.end(), {1, point, 1});
    }
    out.Begin(kFormLwob, kIdForm);
    out.Chunk(kChunkPoints, points);
    out.WordsChunk(kChunkPolygons, polygons);
    out.End();
}

// Refuses, before anything is written, objects whose points 16-bit indices cannot reach
// and outputs that would replace the source.
int CheckOutputs(const LwobObject& source, const char* sourcePath, const std::vector<std::string>& outputs,
                 ObjectMessages& messages) {
    // Every vertex use becomes a point, so the number of indices, not of source points, is what
    // must fit.
    const size_t required = source.Indices().size();
    if (required > kMaxObjectPoints) {
        messages.push_back(MessageText("The particle object will only support %-u of the %-lu points required.",
                                       kMaxObjectPoints, static_cast<unsigned long>(required)));
        return kObjectWriteFailed;
    }
    // All outputs are compared before the first is opened, so a clash on the third name does not
    // leave the first two behind.
    for (const std::string& output : outputs) {
        if (!IsSameFile(output.c_str(), sourcePath)) continue;
        messages.push_back(MessageText("Could not create %s over the Polygon Source Object", output.c_str()));
        return kObjectWriteFailed;
    }
    return kObjectWriteOk;
}

}  // namespace

int WritePolygonObject(uint32_t particleCount, const char* basePath, const char* surfaceName, const char* shaderName,
                       const char* sourcePath, ObjectMessages& messages) {
    // The count only has to be non-zero; how many particles are written follows from the source's
    // polygons.
    if (particleCount == 0 || !HasText(basePath) || !HasText(surfaceName)) return InsufficientParameters(messages);
    LwobObject source;
    // The path may be null here, and the message formats it with %s, so an empty text stands in.
    if (!source.Load(sourcePath)) return CouldNotAccessSource(HasText(sourcePath) ? sourcePath : "", messages);
    const std::string base(basePath);
    const std::vector<std::string> outputs = {base + ".lwo", base + ".zdo", base + "SS.lwo"};
    if (CheckOutputs(source, sourcePath, outputs, messages) != kObjectWriteOk) return kObjectWriteFailed;

    ObjectFileOutput object(outputs[0]);
    // Tested before writing because this failure is reported with the source's path; the other two
    // files leave an open failure to Finish.
    if (!object.IsOpen()) return CouldNotAccessSource(sourcePath, messages);
    WriteObject(object, source, shaderName);
    if (!object.Finish(messages)) return kObjectWriteFailed;
    ObjectFileOutput map(outputs[1]);
    WriteParticleMap(map, source);
    if (!map.Finish(messages)) return kObjectWriteFailed;
    ObjectFileOutput emitter(outputs[2]);
    WriteEmitterSource(emitter, source);
    // Each text takes the output path at its %s, replacing the usual wording for this file only.
    const OutputTexts emitterTexts{"Created Emitter Source Object %s", "Could not create Emitter Source Object %s"};
    return emitter.Finish(messages, emitterTexts) ? kObjectWriteOk : kObjectWriteFailed;
}
