// Reads arbitrary bytes as a project file the way the item readers do: the header, then
// keyword lines whose values are read by keyword as lines, colours, numbers, words, paths
// or blocks, with unknown nested blocks skipped by the stream.
#include <cstddef>
#include <cstdint>

#include "formats/ProjectFileStream.h"
#include "formats/ProjectPaths.h"
#include "fuzz/FuzzInput.h"

namespace {

void ReadPath(ProjectFileStream& stream) {
    String path;
    if (stream.ReadLine(path) != kStreamOk) return;
    StripQuotes(path);
    FileNamePart(path.Text());
    MakeRelativePath(path.Text(), "/");
    MakeAbsolutePath(path, "/");
}

void ReadNumbers(ProjectFileStream& stream) {
    double time = 0;
    String word;
    int32_t integer = 0;
    uint32_t count = 0;
    stream.ReadDouble(time);
    stream.ReadWord(word);
    stream.ReadInt(integer);
    stream.ReadUnsigned(count);
    stream.SkipLine();
}

// Dispatches on the keyword's first letter, so that the fuzzer reaches every reader.
void ReadValue(ProjectFileStream& stream, const String& keyword) {
    uint32_t colour = 0;
    switch (keyword.Text()[0]) {
        case 'B': stream.SkipLine(); stream.BeginBlock(); break;
        case 'C': ReadColor(stream, colour); break;
        case 'E': stream.EndBlock(); break;
        case 'F': ReadPath(stream); break;
        case 'K': ReadNumbers(stream); break;
        case 'S': stream.SkipLine(); break;
        default: {
            String value;
            stream.ReadLine(value);
            break;
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const MemoryInput input(data, size);
    if (input.File() == nullptr) return 0;
    ProjectFileStream stream(input.File(), StreamMode::kRead);
    stream.BeginChunk("ZANDRL", 2);
    String keyword;
    for (int code = stream.NextKeyword(keyword); code != kStreamEndOfFile; code = stream.NextKeyword(keyword)) {
        if (code == kStreamOk) ReadValue(stream, keyword);
    }
    stream.ReadPosition();
    stream.Close();
    return 0;
}
