// A third-party reader must accept every object file the writers produce: the assimp
// command-line tool opens each and reports the points and faces that our own reader finds.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "formats/LwobObject.h"
#include "formats/PointObjectWriter.h"
#include "formats/PolygonObjectWriter.h"
#include "formats/SubObjectWriter.h"
#include "tests/formats/ObjectBytes.h"
#include "tests/formats/TempFolder.h"

namespace {

struct AssimpReport {
    bool loaded = false;
    uint64_t vertices = 0;
    uint64_t faces = 0;
    std::string error;
};

// The assimp tool's installed LWOB reader fails every LWOB file after reading it whole
// (a fault of that reader, fixed in later releases), with this text. Then the test can
// only check that our files get as far as that: every chunk and polygon record read and
// meshes built, since each of those checks has an error of its own.
constexpr const char* kGraphFault = "LWO: Unable to build a valid node graph";

std::optional<std::string> FindOnPath(const char* program) {
    const char* path = std::getenv("PATH");
    std::stringstream folders(path != nullptr ? path : "");
    for (std::string folder; std::getline(folders, folder, ':');) {
        const std::string candidate = (std::filesystem::path(folder) / program).string();
        if (!folder.empty() && access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return std::nullopt;
}

uint64_t NumberAfter(const std::string& line, const std::string& label) {
    return std::strtoull(line.c_str() + label.size(), nullptr, 10);
}

// "assimp info FILE -r": a raw import, every face as the file gives it.
AssimpReport RunAssimp(const std::string& assimp, const std::string& file) {
    const std::string command = "'" + assimp + "' info '" + file + "' -r 2>&1";
    AssimpReport report;
    std::FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return report;
    std::string output;
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
    pclose(pipe);
    std::stringstream lines(output);
    const std::string errorLabel = "ERROR: Failed to load file: ";
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("Vertices:", 0) == 0) {
            report.loaded = true;
            report.vertices = NumberAfter(line, "Vertices:");
        } else if (line.rfind("Faces:", 0) == 0) {
            report.faces = NumberAfter(line, "Faces:");
        } else if (line.rfind(errorLabel, 0) == 0) {
            report.error = line.substr(errorLabel.size());
        }
    }
    return report;
}

// What WriteEveryKind writes: the point object, two parts each of the many points and of the
// segments, and for every source its polygon object, its emitter-source object and one
// part of the sub-objects (seven copies never fill a part).
constexpr size_t kPointAndSegmentObjects = 5;
constexpr size_t kObjectsPerSource = 3;

// Writes objects of every kind into `out`, from the sources made in `sources` and the real
// objects of the shared test data when that folder is there; `sourceCount` counts both.
void WriteEveryKind(const TempFolder& out, const TempFolder& sources, size_t& sourceCount) {
    ObjectMessages messages;
    ASSERT_EQ(WritePointObject(10, out.Path("points").c_str(), "PGROUP", "Zandrel", messages), kObjectWriteOk);
    ASSERT_EQ(WritePointObject(70000, out.Path("manypoints").c_str(), "PGROUP", "Zandrel", messages), kObjectWriteOk);
    ASSERT_EQ(WriteSegmentObject(40000, out.Path("segments").c_str(), "PGROUP", "Zandrel", messages), kObjectWriteOk);

    const std::string triangles = sources.Path("triangles.lwo");
    WriteWholeFile(triangles, TriangleSource().Bytes());
    const std::string detailed = sources.Path("detailed.lwo");
    WriteWholeFile(detailed, Lwob(IffChunk("PNTS", PointBytes({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}})) +
                                  IffChunk("POLS", PolygonRecord({0, 1, 2, 3}, -1) + Be16(1) + PolygonRecord({0, 1, 2}) +
                                                       PolygonRecord({3, 2, 1}))));
    std::vector<String> all = {triangles.c_str(), detailed.c_str()};
    const std::filesystem::path real = std::filesystem::path(ZD_TESTDATA_DIR) / "lightwave/objects";
    for (const char* name : {"ConcavePolygon.lwo", "bluewithcylindrictexz.lwo", "sphere_with_mat_gloss_10pc.lwo"}) {
        if (std::filesystem::exists(real / name)) all.push_back((real / name).c_str());
    }
    sourceCount = all.size();
    for (size_t i = 0; i < all.size(); ++i) {
        const std::string base = out.Path("polygons" + std::to_string(i));
        ASSERT_EQ(WritePolygonObject(1, base.c_str(), "PGROUP", "Zandrel", all[i].Text(), messages), kObjectWriteOk)
            << all[i].Text();
    }
    ASSERT_EQ(WriteSubObjects(7, out.Path("copies").c_str(), "PGROUP", "Zandrel", all, messages), kObjectWriteOk);
}

}  // namespace

TEST(AssimpReadsObjects, EveryWrittenObjectOpensWithItsPointsAndFaces) {
    const std::optional<std::string> assimp = FindOnPath("assimp");
    if (!assimp) GTEST_SKIP() << "the assimp tool (Debian package assimp-utils) is not installed";

    // A reference object spelled out byte by byte tells what this assimp can say of LWOB files.
    TempFolder sources;
    const std::string reference = sources.Path("reference.lwo");
    WriteWholeFile(reference, TriangleSource().Bytes());
    const AssimpReport calibration = RunAssimp(*assimp, reference);
    const bool countsKnown = calibration.loaded;
    if (countsKnown) {
        EXPECT_EQ(calibration.vertices, 9u);
        EXPECT_EQ(calibration.faces, 3u);
    } else {
        ASSERT_EQ(calibration.error, kGraphFault) << "assimp cannot read a plain LWOB object";
        std::printf("note: this assimp fails every LWOB file at its node graph; checking that each file reads that far\n");
    }

    TempFolder out;
    size_t sourceCount = 0;
    WriteEveryKind(out, sources, sourceCount);
    size_t checked = 0;
    for (const auto& entry : std::filesystem::directory_iterator(out.Root())) {
        if (entry.path().extension() != ".lwo") continue;
        const std::string file = entry.path().string();
        SCOPED_TRACE(entry.path().filename().string());
        LwobObject object;
        ASSERT_TRUE(object.Load(file.c_str()));
        const AssimpReport report = RunAssimp(*assimp, file);
        if (countsKnown) {
            ASSERT_TRUE(report.loaded) << report.error;
            EXPECT_EQ(report.vertices, object.Indices().size());
            EXPECT_EQ(report.faces, object.Polygons().size());
        } else {
            EXPECT_EQ(report.error, kGraphFault);
        }
        ++checked;
    }
    EXPECT_EQ(checked, kPointAndSegmentObjects + kObjectsPerSource * sourceCount);
}
