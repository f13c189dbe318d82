/*
 * Converts an older effect file into the newer form by carrying the complete state of all
 * particles from frame to frame. ConvertOldEffectForm measures the input, reads its head and
 * checks that one converted frame fits before it writes anything. ConvertFrames then alternates
 * reading and writing: each old frame updates a single ParticleState, which is written out whole,
 * so a sparse frame also becomes a full one. Input that stops making sense ends the frames without
 * an error, whereas a failed write is carried as a code up to the final result.
 */
#include "formats/OldEffectForm.h"

#include <unistd.h>

#include <cstring>
#include <memory>
#include <vector>

#include "formats/EffectFile.h"
#include "formats/IffHandle.h"

namespace {

constexpr uint8_t kDenseLayout = 0;
constexpr uint8_t kSparseLayout = 1;
constexpr size_t kRecordsPerRead = 1024;

// Holds on to the first failure. The call passed as `next` has already run by then, so after an
// error the later writes and pops are still made and only their codes are dropped.
void Keep(int& code, int next) {
    if (code == kIffOk) code = next;
}

// An 8-byte chunk header, the data, and a pad byte when the size is odd: 5 bytes of data take 8 +
// 5 + 1 = 14.
uint64_t PaddedChunk(uint64_t size) { return 8 + size + (size & 1); }

// A converted frame: FORM "FRAM" with FRFL and the three channels.
uint64_t ConvertedFrameSize(uint64_t particles) {
    // Must match what WriteFrame emits, or the size limit in ConvertFrames is counted wrongly. For
    // 3 particles: 12 + 12 + 44 + 12 + 20 = 100 bytes, the flags needing a pad byte.
    return 12 + PaddedChunk(4) + PaddedChunk(12 * particles) + PaddedChunk(particles) + PaddedChunk(4 * particles);
}

// The particles as the frames read so far left them.
class ParticleState {
public:
    // The vectors start zero-filled, which gives particles that no sparse frame has listed yet
    // their zero values.
    explicit ParticleState(uint32_t count) : positions_(12 * size_t{count}), colours_(4 * size_t{count}), flags_(count) {}

    // Does no range check: the dense reader stays below the count by its loop, the sparse reader
    // tests the index first.
    void Set(size_t particle, const OldParticleRecord& record) {
        std::memcpy(&positions_[12 * particle], record.position, 12);
        std::memcpy(&colours_[4 * particle], record.colour, 4);
        flags_[particle] = record.flags;
    }

    int WriteFrame(IffHandle& iff) const {
        const uint32_t frameFlags = 0;
        int code = iff.PushChunk(kFormFrame, kIdForm, kIffUnknownSize);
        Keep(code, iff.PushChunk(0, kChunkFrameFlags, 4));
        Keep(code, iff.WriteLongs(&frameFlags, 1));
        Keep(code, iff.PopChunk());
        Keep(code, WriteChannel(iff, kChannelPosition, positions_));
        Keep(code, WriteChannel(iff, kChannelFlags, flags_));
        Keep(code, WriteChannel(iff, kChannelColour, colours_));
        Keep(code, iff.PopChunk());
        return code;
    }

private:
    static int WriteChannel(IffHandle& iff, ChunkId id, const std::vector<uint8_t>& data) {
        int code = iff.PushChunk(0, id, static_cast<int64_t>(data.size()));
        Keep(code, iff.WriteBytes(data.data(), data.size()));
        Keep(code, iff.PopChunk());
        return code;
    }

    std::vector<uint8_t> positions_;
    std::vector<uint8_t> colours_;
    std::vector<uint8_t> flags_;
};

// Steps into the FORM, then into HEAD, which has to come first. A longer HEAD is accepted and only
// its first 6 bytes are used. Leaving HEAD at the end lets ConvertFrames start at the chunk after
// it.
bool ReadOldHead(IffHandle& iff, uint32_t& particleCount, uint8_t& layout) {
    if (iff.ParseStep() != kIffOk) return false;
    const IffContext* form = iff.CurrentChunk();
    if (form->id != kIdForm || form->type != kFormOldEffect || iff.ParseStep() != kIffOk) return false;
    const IffContext* head = iff.CurrentChunk();
    OldEffectHead bytes;
    if (head->id != kChunkHead || head->size < static_cast<int64_t>(sizeof bytes)) return false;
    if (iff.ReadBytes(&bytes, sizeof bytes) != kIffOk || iff.PopChunk() != kIffOk) return false;
    // Widened before shifting, so a top byte of 128 or more does not shift into the sign of an
    // int. Bytes 0, 0, 1, 2 give 258.
    particleCount = static_cast<uint32_t>(bytes.particleCount[0]) << 24 | static_cast<uint32_t>(bytes.particleCount[1]) << 16 |
                    static_cast<uint32_t>(bytes.particleCount[2]) << 8 | bytes.particleCount[3];
    layout = bytes.layout;
    return layout == kDenseLayout || layout == kSparseLayout;
}

// Reads `count` records of type Record in batches and hands each to `use`.
template <class Record, class Use>
bool ReadRecords(IffHandle& iff, size_t count, Use use) {
    // Memory stays at 1024 records or fewer whatever the count: 2500 records are read as 1024,
    // 1024 and 452. A count of zero reads nothing and succeeds.
    std::vector<Record> batch(std::min(count, kRecordsPerRead));
    for (size_t done = 0; done < count;) {
        const size_t n = std::min(count - done, batch.size());
        if (iff.ReadRecords(batch.data(), sizeof(Record), n) != kIffOk) return false;
        for (size_t i = 0; i < n; ++i) use(done + i, batch[i]);
        done += n;
    }
    return true;
}

// One FRAM chunk into the state; false when its size does not fit the layout.
bool ReadOldFrame(IffHandle& iff, uint8_t layout, uint32_t particleCount, ParticleState& state) {
    const int64_t size = iff.CurrentChunk()->size;
    if (layout == kDenseLayout) {
        // Dense frames must match exactly: 100 particles need 1700 bytes. The product is taken in
        // 64 bits, so a large count cannot wrap to a small size.
        if (size != static_cast<int64_t>(sizeof(OldParticleRecord)) * particleCount) return false;
        return ReadRecords<OldParticleRecord>(iff, particleCount,
                                              [&](size_t i, const OldParticleRecord& record) { state.Set(i, record); });
    }
    // An empty sparse frame passes with zero records and so repeats the frame before it.
    if (size % static_cast<int64_t>(sizeof(OldSparseRecord)) != 0) return false;
    const size_t records = static_cast<size_t>(size) / sizeof(OldSparseRecord);
    return ReadRecords<OldSparseRecord>(iff, records, [&](size_t, const OldSparseRecord& record) {
        const uint32_t particle = uint32_t{record.index[0]} << 8 | record.index[1];
        // A record for a particle outside the count is skipped, and the rest of the frame still
        // applies.
        if (particle < particleCount) state.Set(particle, record.particle);
    });
}

// Converts frame after frame until a chunk is not a whole frame of the layout.
int ConvertFrames(IffHandle& in, IffHandle& out, uint8_t layout, uint32_t particleCount, int64_t oldFileSize) {
    const uint64_t frameSize = ConvertedFrameSize(particleCount);
    uint64_t written = sizeof(EffectFileHead);
    std::unique_ptr<ParticleState> state;
    while (in.ParseStep() == kIffOk) {
        const IffContext* chunk = in.CurrentChunk();
        // The state is made only for a frame that the old file can hold.
        if (chunk->id != kFormFrame || chunk->size > oldFileSize) break;
        // Made once and reused, since sparse frames build on what earlier ones left.
        if (state == nullptr) state = std::make_unique<ParticleState>(particleCount);
        // A frame that fails midway may have changed part of the state, but the loop ends before
        // that state is written.
        if (!ReadOldFrame(in, layout, particleCount, *state) || in.PopChunk() != kIffOk) break;
        // Reaching the size limit counts as success with the frames written so far.
        if (written + frameSize > kMaxEffectFileSize) break;
        if (const int code = state->WriteFrame(out); code != kIffOk) return code;
        written += frameSize;
    }
    return kIffOk;
}

}  // namespace

bool ConvertOldEffectForm(std::FILE* old, std::FILE* out) {
    if (std::fseek(old, 0, SEEK_END) != 0) return false;
    const int64_t oldFileSize = std::ftell(old);
    if (oldFileSize < 0 || std::fseek(old, 0, SEEK_SET) != 0) return false;
    IffHandle in;
    in.Attach(old, IffMode::kRead);
    uint32_t particleCount = 0;
    uint8_t layout = 0;
    if (!ReadOldHead(in, particleCount, layout)) return false;
    // Tested before the writer is attached, so a refusal leaves `out` unwritten. It also bounds
    // the memory that ParticleState will take for a count read from the file.
    if (sizeof(EffectFileHead) + ConvertedFrameSize(particleCount) > kMaxEffectFileSize) return false;

    IffHandle writer;
    writer.Attach(out, IffMode::kWrite);
    int code = writer.PushChunk(kFormEffect, kIdForm, kIffUnknownSize);
    Keep(code, WriteEffectHead(writer, particleCount, LockState::kLocked));
    Keep(code, ConvertFrames(in, writer, layout, particleCount, oldFileSize));
    Keep(code, writer.Close());
    return code == kIffOk && fsync(fileno(out)) == 0;
}
