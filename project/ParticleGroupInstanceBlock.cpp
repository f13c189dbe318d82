// The particle group's block of the project file.
#include <array>
#include <string_view>

#include "engine/CurrentSimulation.h"
#include "formats/ProjectFileStream.h"
#include "formats/ProjectPaths.h"
#include "project/ParticleGroupInstance.h"
#include "ui/ToolkitServices.h"

namespace {

// The project-file words of the types, head shapes and orientations, by value.
constexpr std::array<const char*, 4> kTypeWords = {"POINTS", "SEGMENTS", "POLYGONS", "SUBOBJECTS"};
// The position of a word is the value it stands for, so a new word belongs at the end: a headShape
// of 4 is written as GEOMETRY and read back as 4.
constexpr std::array<const char*, 6> kHeadShapeWords = {"POINT", "TICK", "TRIANGLE", "CONE", "GEOMETRY", "NONE"};
constexpr std::array<const char*, 3> kOrientationWords = {"FORWARD", "ACTUAL", "ALIGNTOPATH"};

// A value outside the table is written as its first word, so a headShape of -1 or 6 becomes POINT.
// The sign is tested before the cast, which would turn -1 into a huge index.
template <size_t N>
const char* WordOf(const std::array<const char*, N>& words, int32_t value) {
    return value >= 0 && static_cast<size_t>(value) < N ? words[static_cast<size_t>(value)] : words[0];
}

// The value of the word, or `otherwise` for a word that is not listed.
template <size_t N>
int32_t ValueOf(const std::array<const char*, N>& words, const String& word, int32_t otherwise) {
    // The first match wins, and its index is the value, the reverse of WordOf.
    for (size_t i = 0; i < N; ++i)
        if (word == words[i]) return static_cast<int32_t>(i);
    return otherwise;
}

// Both arguments are evaluated before the call, so later writes are still attempted after a
// failure; what is kept is the code of the first one that failed.
int FirstFailure(int code, int next) { return code != kStreamOk ? code : next; }

int WriteUnsigned(ProjectFileStream& stream, const char* key, unsigned long value) {
    String text;
    text.Format("%lu", value);
    return stream.WriteKeyValue(key, text.Text());
}

// Going through uint16_t keeps a negative flag within 16 bits: -1 is written as 65535, and
// ReadFlag turns 65535 back into -1.
int WriteFlag(ProjectFileStream& stream, const char* key, int16_t value) {
    return WriteUnsigned(stream, key, static_cast<uint16_t>(value));
}

String ReadRest(ProjectFileStream& stream) {
    String text;
    (void)stream.ReadLine(text);
    return text;
}

// A path as written, quotes stripped and made absolute against the content folder; a path
// that cannot be made absolute is kept as written.
String ReadPath(ProjectFileStream& stream) {
    String path = ReadRest(stream);
    StripQuotes(path);
    // An empty path stays empty instead of becoming the content folder, so callers can still tell
    // that nothing was given.
    if (!path.IsEmpty()) (void)MakeAbsolutePath(path, ToolkitServices::ContentFolder());
    return path;
}

uint32_t ReadNumber(ProjectFileStream& stream, uint32_t otherwise) {
    uint32_t value = otherwise;
    // The old value is put back on failure in case the failed read has touched it. The line is
    // skipped either way, so that the next keyword is looked for on a new line.
    if (stream.ReadUnsigned(value) != kStreamOk) value = otherwise;
    (void)stream.SkipLine();
    return value;
}

int16_t ReadFlag(ProjectFileStream& stream, int16_t otherwise) {
    return static_cast<int16_t>(ReadNumber(stream, static_cast<uint16_t>(otherwise)));
}

}  // namespace

// Writes the count in force, not the one asked for, and the base name without ".zdm", which
// EffectFilePath adds again. The lock-out flag is not written, since the effect file holds it and
// PrepareAttachedFile takes it from there.
int ParticleGroupInstance::WriteProject(ProjectFileStream& stream) {
    const char* relative = MakeRelativePath(name.Text(), ToolkitServices::ContentFolder());
    int code = stream.WriteKeyValue("Name", Name().Text());
    code = FirstFailure(code, WriteUnsigned(stream, "ReferenceID", serialId));
    code = FirstFailure(code, WriteUnsigned(stream, "Count", Count()));
    code = FirstFailure(code, stream.WriteKeyValue("EffectFile", relative));
    code = FirstFailure(code, stream.WriteKeyValue("Type", WordOf(kTypeWords, effectObjectType)));
    code = FirstFailure(code, stream.WriteKeyValue("HeadShape", WordOf(kHeadShapeWords, headShape)));
    code = FirstFailure(code, WriteFlag(stream, "ShowTails", showTails));
    code = FirstFailure(code, WriteFlag(stream, "ShowStrands", showStrands));
    code = FirstFailure(code, WriteFlag(stream, "ShowParticleIndeces", showParticleIndeces));
    code = FirstFailure(code, stream.WriteKeyValue("Orientation", WordOf(kOrientationWords, orientation)));
    code = FirstFailure(code, WriteFlag(stream, "Simulate", simulate));
    return FirstFailure(code, WriteSources(stream));
}

// The block is written even without source files, as an empty pair of ends. Paths are stored
// relative to the content folder and in quotes; ReadPath undoes both.
int ParticleGroupInstance::WriteSources(ProjectFileStream& stream) const {
    int code = stream.WriteKey("Sources");
    code = FirstFailure(code, stream.WriteLine(""));
    code = FirstFailure(code, stream.BeginBlock());
    for (const String& file : sourceFiles) {
        const char* relative = MakeRelativePath(file.Text(), ToolkitServices::ContentFolder());
        code = FirstFailure(code, stream.WriteKeyValue("File", (String("\"") + relative + "\"").Text()));
    }
    return FirstFailure(code, stream.EndBlock());
}

bool ParticleGroupInstance::ReadProject(ProjectFileStream& stream, const String& keyword) {
    // ProjectItem has the first say on a keyword. The branches below take the rest of the line as
    // well, while an unknown keyword returns false with its line unread here. Unlisted words fall
    // back to 0 for type and head shape but to 2, ALIGNTOPATH, for the orientation. Name and count
    // are just stored; file and buffer follow at the next ApplySettings.
    if (ProjectItem::ReadProject(stream, keyword)) return true;
    if (keyword == "Name") SetName(ReadRest(stream));
    else if (keyword == "ReferenceID") serialId = ReadNumber(stream, serialId);
    else if (keyword == "Count") requestedCount = ReadNumber(stream, requestedCount);
    else if (keyword == "EffectFile") name = ReadPath(stream);
    else if (keyword == "Type") effectObjectType = ValueOf(kTypeWords, ReadRest(stream), 0);
    else if (keyword == "HeadShape") headShape = ValueOf(kHeadShapeWords, ReadRest(stream), 0);
    else if (keyword == "Orientation")
        orientation = ValueOf(kOrientationWords, ReadRest(stream), 2);
    else if (keyword == "ShowTails") showTails = ReadFlag(stream, showTails);
    else if (keyword == "ShowStrands") showStrands = ReadFlag(stream, showStrands);
    else if (keyword == "ShowParticleIndeces") showParticleIndeces = ReadFlag(stream, showParticleIndeces);
    else if (keyword == "Simulate") simulate = ReadFlag(stream, simulate);
    else if (keyword == "Sources") ReadSources(stream);
    else return false;
    return true;
}

void ParticleGroupInstance::ReadSources(ProjectFileStream& stream) {
    (void)stream.SkipLine();
    // Without a block there is nothing to read, and the source files stay as they are.
    if (stream.BeginBlock() != kStreamOk) return;
    String keyword;
    // Ends at the first result other than kStreamOk, the end of the block included.
    while (stream.NextKeyword(keyword) == kStreamOk) {
        if (keyword != "File") {
            (void)stream.SkipLine();
            continue;
        }
        const String file = ReadPath(stream);
        if (file.IsEmpty()) continue;
        // The file is listed and its shape loaded in the same step, which keeps the drawer's
        // shapes in the order of sourceFiles. Entries are added to those already present.
        sourceFiles.push_back(file);
        AddSourceGeometry(file.Text());
    }
}
