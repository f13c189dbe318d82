#pragma once

#include <cstdint>

class FountainAction;
class ProjectFileStream;
class String;

// What the emitters (Fountain, Hair, Spawner) write of their Fountain part, and how they read
// it back.

// The largest strand count, from the sheet or the file: making the strands walks every one of
// them, so a count near the 32-bit limit would stall the emitter.
inline constexpr uint32_t kMaxEmitterStrands = 100000;

// The Parameters, "BirthColor" and "BasisDirection", in the file's order; then "NumRoots"
// with the strand count and the "Source" block.
int WriteEmitterValues(ProjectFileStream& stream, FountainAction& emitter, uint32_t strandCount);
// Reads one of the keywords above but "NumRoots" and "Source"; false for any other.
bool ReadEmitterValue(ProjectFileStream& stream, FountainAction& emitter, const String& keyword);
// The rest of a "NumRoots" line as a number of any size, kept to [0, kMaxEmitterStrands]; the
// count given when the line holds no number.
uint32_t ReadStrandCount(ProjectFileStream& stream, uint32_t count);
