// Recording into an effect file against a plain buffered write of the same bytes, in the
// same run. A recording stages each frame whole and hands it to the system in one write
// before the file's size takes it in (so that a crash of the host leaves whole frames
// only); the plain write streams the finished bytes through the C library's buffer. Both
// create their file afresh in every iteration.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/ParticleBuffer.h"
#include "formats/EffectFile.h"
#include "project/ParticleFrameRecorder.h"

namespace {

constexpr uint32_t kFrames = 30;
constexpr double kFramesPerSecond = 30.0;

// A folder of its own under the temporary folder, removed at the end.
class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "zdbench-XXXXXX").string();
        path_ = mkdtemp(pattern.data()) != nullptr ? pattern : std::string(".");
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    std::string Path(const char* name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

// Every record alive, with values that differ from record to record.
void FillGroup(ParticleBuffer& group) {
    uint32_t i = 0;
    for (ParticleRecord& record : group.Records()) {
        record.birthTime = 0.01f * static_cast<float>(i % 100);
        record.position = {i * 0.001, 1.0 + (i % 13), -(i * 0.002)};
        record.velocity = {1.0, 2.0 - (i % 7), 0.5};
        record.finalColor = 0x00ffffffu - i;
        record.chainLink = static_cast<int32_t>(i) - 1;
        ++i;
    }
}

// One recording of kFrames frames into a fresh file; the bytes it wrote.
size_t Record(const std::string& path, const ParticleBuffer& group) {
    std::filesystem::remove(path);
    EffectFile file;
    if (!file.Open(path.c_str())) return 0;
    ParticleFrameRecorder::DefineChannels(file);
    file.SetParticleCount(group.Count());
    if (!file.Rebuild()) return 0;
    ParticleFrameRecorder recorder;
    for (uint32_t frame = 0; frame < kFrames; ++frame)
        if (recorder.WriteFrame(file, frame, group, frame / kFramesPerSecond) != kEffectOk) return 0;
    return std::filesystem::file_size(path);
}

void BM_RecordEffectFile(benchmark::State& state) {
    ScratchFolder folder;
    ParticleBuffer group;
    group.Resize(static_cast<uint32_t>(state.range(0)));
    FillGroup(group);
    size_t bytes = 0;
    for (auto _ : state) bytes += Record(folder.Path("record.zdm"), group);
    if (bytes == 0) state.SkipWithError("the recording failed");
    state.SetBytesProcessed(static_cast<int64_t>(bytes));
    state.counters["frames/s"] = benchmark::Counter(double(state.iterations()) * kFrames, benchmark::Counter::kIsRate);
}

// The file a recording leaves, written again frame by frame with fwrite.
void BM_PlainBufferedWrite(benchmark::State& state) {
    ScratchFolder folder;
    ParticleBuffer group;
    group.Resize(static_cast<uint32_t>(state.range(0)));
    FillGroup(group);
    if (Record(folder.Path("record.zdm"), group) == 0) {
        state.SkipWithError("the recording failed");
        return;
    }
    std::ifstream in(folder.Path("record.zdm"), std::ios::binary);
    const std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t frameBytes = (content.size() - sizeof(EffectFileHead)) / kFrames;
    const std::string path = folder.Path("plain.zdm");
    for (auto _ : state) {
        std::FILE* out = std::fopen(path.c_str(), "wb");
        std::fwrite(content.data(), 1, sizeof(EffectFileHead), out);
        for (uint32_t frame = 0; frame < kFrames; ++frame)
            std::fwrite(content.data() + sizeof(EffectFileHead) + frame * frameBytes, 1, frameBytes, out);
        std::fclose(out);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * content.size()));
    state.counters["frames/s"] = benchmark::Counter(double(state.iterations()) * kFrames, benchmark::Counter::kIsRate);
}

}  // namespace

BENCHMARK(BM_RecordEffectFile)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->MinTime(0.5)->UseRealTime();
BENCHMARK(BM_PlainBufferedWrite)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->MinTime(0.5)->UseRealTime();
