// Walks arbitrary bytes as an IFF file: every group is entered, and each plain chunk is
// read whole, in part (in 32-bit or 16-bit values) or left for PopChunk to skip, chosen
// by its identifier, so that every reading path meets the input.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "formats/IffHandle.h"
#include "fuzz/FuzzInput.h"

namespace {

// A chunk may claim up to 4 GiB; buffers are only made for what the input can hold.
void ReadSomeOf(IffHandle& iff, const IffContext& chunk, size_t inputSize) {
    if (chunk.size > static_cast<int64_t>(inputSize)) return;
    const size_t size = static_cast<size_t>(chunk.size);
    switch (chunk.id & 3) {
        case 0: {
            std::vector<uint8_t> bytes(size + 1);
            iff.ReadBytes(bytes.data(), bytes.size());  // one more than there is: refused
            iff.ReadBytes(bytes.data(), size);
            break;
        }
        case 1: {
            std::vector<uint32_t> longs(size / 4);
            iff.ReadLongs(longs.data(), longs.size());
            break;
        }
        case 2: {
            std::vector<uint16_t> words(size / 2);
            iff.ReadWords(words.data(), words.size());
            break;
        }
        default:
            break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const MemoryInput input(data, size);
    if (input.File() == nullptr) return 0;

    IffHandle iff;
    iff.Attach(input.File(), IffMode::kRead);
    for (;;) {
        const int code = iff.ParseStep();
        if (code == kIffEndOfChunk && iff.CurrentChunk() == nullptr) break;
        if (code == kIffEndOfChunk) continue;
        if (code != kIffOk) break;
        const IffContext chunk = *iff.CurrentChunk();
        if (IsGroupId(chunk.id)) continue;
        ReadSomeOf(iff, chunk, size);
        if ((chunk.id >> 8 & 1) != 0 && iff.PopChunk() != kIffOk) break;
    }
    iff.Close();
    return 0;
}
