/*
 * Writes repeated copies of source objects, one per particle, as numbered pairs of an object file
 * and a map from its points and polygons to particles. LoadSources first drops unusable sources,
 * and the particles are then dealt out among those that remain. WriteAllCopies cuts each source's
 * share into runs, and WritePart writes one pair per run. Both files of a pair walk the same
 * CopyRun in the same copy order, which is what makes the map's entries line up with the object's
 * elements.
 */
#include "formats/SubObjectWriter.h"

#include <algorithm>
#include <string>
#include <vector>

#include "formats/LwobObject.h"

namespace {

struct UsableSource {
    LwobObject object;
    // Borrowed from the caller's list of paths, which must stay unchanged until writing ends.
    const char* path;
};

// The copies of one part: copy m is particle firstParticle + m x stride.
struct CopyRun {
    const LwobObject& source;
    // The particle of this run's copy 0. With firstParticle 1 and stride 3, copies 0, 1 and 2
    // belong to particles 1, 4 and 7.
    uint64_t firstParticle;
    uint32_t copies;
    uint32_t stride;

    uint32_t Particle(uint32_t copy) const { return static_cast<uint32_t>(firstParticle + uint64_t{copy} * stride); }
};

// Sets result on failure and leaves it alone otherwise, so the caller must initialise it. Each
// source kept has between 1 and kMaxObjectPoints points, which the division in WriteAllCopies
// relies on.
std::vector<UsableSource> LoadSources(std::span<const String> paths, ObjectMessages& messages, int& result) {
    std::vector<UsableSource> usable;
    for (const String& path : paths) {
        LwobObject object;
        if (!object.Load(path.Text()) || object.Points().empty()) {
            messages.push_back(MessageText("Could not access Sub-Object Source %s", path.Text()));
            result = kObjectWriteFailed;
        } else if (object.Points().size() > kMaxObjectPoints) {
            messages.push_back(MessageText("Sub-Object Source %s has more than %u points", path.Text(), kMaxObjectPoints));
            result = kObjectWriteFailed;
        } else {
            usable.push_back({std::move(object), path.Text()});
        }
    }
    return usable;
}

// Polygons are rebuilt from their parsed form, because each copy must refer to its own points:
// with 8 points per copy, index 3 becomes 19 in copy 2.
void WriteRepeatedPolygons(ObjectFileOutput& out, const CopyRun& run) {
    const uint32_t pointsPerCopy = static_cast<uint32_t>(run.source.Points().size());
    std::vector<uint16_t> words;
    for (uint32_t copy = 0; copy < run.copies; ++copy) {
        for (const LwobObject::Polygon& polygon : run.source.Polygons()) {
            const std::span<const uint16_t> indices = run.source.IndicesOf(polygon);
            AppendPolygonRecord(words, polygon, [&](uint32_t j) { return indices[j] + copy * pointsPerCopy; });
        }
    }
    out.WordsChunk(kChunkPolygons, words);
}

void WriteCopies(ObjectFileOutput& out, const CopyRun& run, const char* shaderName) {
    const std::span<const LwobPoint> points = run.source.Points();
    out.Begin(kFormLwob, kIdForm);
    for (const LwobObject::Chunk& chunk : run.source.Chunks()) {
        if (chunk.id == kChunkPoints) {
            out.Begin(0, kChunkPoints);
            // Every copy repeats the same positions as raw LwobPoint bytes, so the layout of that
            // type in memory is what ends up in the file.
            for (uint32_t copy = 0; copy < run.copies; ++copy) out.Bytes({reinterpret_cast<const uint8_t*>(points.data()), points.size_bytes()});
            out.End();
        } else if (chunk.id == kChunkPolygons) {
            WriteRepeatedPolygons(out, run);
        } else if (chunk.id == kChunkSurface) {
            out.SurfaceCopy(chunk.data, shaderName);
        } else {
            out.Chunk(chunk.id, chunk.data);
        }
    }
    out.End();
}

// Entries are grouped by copy, in the order WriteCopies repeats the elements. A source of 4 points
// with copies for particles 1 and 4 gives 1 1 1 1 4 4 4 4.
void WriteCopyMap(ObjectFileOutput& out, const CopyRun& run) {
    const size_t pointsPerCopy = run.source.Points().size();
    const size_t polygonsPerCopy = run.source.Polygons().size();
    std::vector<uint32_t> pointParticles;
    std::vector<uint32_t> polygonParticles;
    for (uint32_t copy = 0; copy < run.copies; ++copy) {
        pointParticles.insert(pointParticles.end(), pointsPerCopy, run.Particle(copy));
        polygonParticles.insert(polygonParticles.end(), polygonsPerCopy, run.Particle(copy));
    }
    out.Begin(kFormParticleObject, kIdForm);
    out.LongsChunk(kChunkPointParticles, pointParticles);
    out.LongsChunk(kChunkPolygonParticles, polygonParticles);
    out.ZerosChunk(kChunkElementFlags, pointParticles.size());
    out.End();
}

bool WritePart(const CopyRun& run, int part, const char* basePath, const char* shaderName,
               std::span<const UsableSource> sources, ObjectMessages& messages) {
    const std::string objectPath = PartPath(basePath, part, "lwo");
    const std::string mapPath = PartPath(basePath, part, "zdo");
    // Both output names are compared with every usable source, not just the one being copied,
    // before either output is set up; a later part could otherwise replace a source.
    for (const UsableSource& source : sources) {
        for (const std::string* output : {&objectPath, &mapPath}) {
            if (!IsSameFile(output->c_str(), source.path)) continue;
            messages.push_back(MessageText("Could not create %s over a Sub-Object Source", output->c_str()));
            return false;
        }
    }
    ObjectFileOutput object(objectPath);
    WriteCopies(object, run, shaderName);
    const bool objectWritten = object.Finish(messages);
    ObjectFileOutput map(mapPath);
    WriteCopyMap(map, run);
    // Finish stands first in the condition so that the map is completed and reported even when the
    // object file failed.
    return map.Finish(messages) && objectWritten;
}

// Source i takes the particles i, i + n, i + 2n, ...; its copies fill parts of as many as
// the 16-bit point indices reach.
int WriteAllCopies(uint32_t particleCount, const char* basePath, const char* shaderName,
                   std::span<const UsableSource> sources, ObjectMessages& messages) {
    const uint32_t n = static_cast<uint32_t>(sources.size());
    int part = 0;
    for (uint32_t i = 0; i < n; ++i) {
        const LwobObject& source = sources[i].object;
        // At least 1, since LoadSources admits no source above the limit; a value of 0 would keep
        // the loop below from ending. With 30000 points and a limit of 65535, a part holds 2
        // copies.
        const uint32_t perPart = kMaxObjectPoints / static_cast<uint32_t>(source.Points().size());
        // The remainder goes to the first sources: 10 particles over 3 sources give 4, 3 and 3
        // copies. With fewer particles than sources, the last ones get none and write no part.
        uint32_t copies = particleCount / n + (i < particleCount % n ? 1 : 0);
        // part runs on across sources, so no file name repeats. With 3 sources and 2 copies per
        // part, source 0's four copies fill one part from particle 0 and another from particle 6.
        // first has 64 bits because the step past the last run can exceed 32.
        for (uint64_t first = i; copies > 0; ++part) {
            const CopyRun run{source, first, std::min(copies, perPart), n};
            if (!WritePart(run, part, basePath, shaderName, sources, messages)) return kObjectWriteFailed;
            first += uint64_t{run.copies} * n;
            copies -= run.copies;
        }
    }
    return kObjectWriteOk;
}

}  // namespace

int WriteSubObjects(uint32_t particleCount, const char* basePath, const char* surfaceName, const char* shaderName,
                    std::span<const String> sourcePaths, ObjectMessages& messages) {
    if (particleCount == 0 || !HasText(basePath) || !HasText(surfaceName) || sourcePaths.empty())
        return InsufficientParameters(messages);
    int result = kObjectWriteOk;
    const std::vector<UsableSource> sources = LoadSources(sourcePaths, messages, result);
    if (sources.empty()) return kObjectWriteFailed;
    if (WriteAllCopies(particleCount, basePath, shaderName, sources, messages) != kObjectWriteOk)
        return kObjectWriteFailed;
    return result;
}
