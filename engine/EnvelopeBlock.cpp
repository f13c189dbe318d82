// The project-file block of an envelope: written and read through the project-file stream.
#include "engine/Envelope.h"
#include "engine/FiniteNumber.h"
#include "formats/CLocaleText.h"
#include "formats/ProjectFileStream.h"

namespace {

struct BehaviorWord {
    EnvelopeEndBehavior behavior;
    const char* word;
};

constexpr BehaviorWord kBehaviorWords[] = {
    {EnvelopeEndBehavior::Stop, "STOP"},
    {EnvelopeEndBehavior::Repeat, "REPEAT"},
    {EnvelopeEndBehavior::Reset, "RESET"},
    {EnvelopeEndBehavior::PingPong, "PINGPONG"},
};

// The word of an end behaviour; empty for a number that names none.
const char* WordOf(EnvelopeEndBehavior behavior) {
    for (const BehaviorWord& entry : kBehaviorWords)
        if (entry.behavior == behavior) return entry.word;
    return "";
}

int FirstFailure(int code, int next) { return code != kStreamOk ? code : next; }

// Time, kind and values in the general six-digit form, then the TCB parameters, which
// readers that stop after the values skip with the rest of the line.
String KeyLine(const EnvelopeKey& key) {
    String line = FormatInCLocale("%g %s", key.time, key.spline == 1 ? "SPLINE" : "LINEAR");
    for (double value : key.values) line += FormatInCLocale(" %g", value);
    line += FormatInCLocale(" %g %g %g", key.tension, key.continuity, key.bias);
    return line;
}

enum class WordRead { kNumber, kLineEnd, kNotANumber };

// The next word of the current line as a finite number.
WordRead ReadNumberWord(ProjectFileStream& stream, double& value) {
    String word;
    if (stream.ReadWord(word) != kStreamOk) return WordRead::kLineEnd;
    return ParseFiniteNumber(word.Text(), value) ? WordRead::kNumber : WordRead::kNotANumber;
}

// "time SPLINE|LINEAR v0 v1 ... [tension continuity bias]" from the key's own line only:
// missing values stay 0, and the TCB parameters count only when all three are there.
// False, for a key to drop, without a time or with a word where a value should be.
bool ReadKeyFields(ProjectFileStream& stream, EnvelopeKey& key) {
    if (ReadNumberWord(stream, key.time) != WordRead::kNumber) return false;
    String word;
    if (stream.ReadWord(word) != kStreamOk) word = "";
    key.spline = word == "SPLINE" ? 1 : 0;
    for (double& value : key.values) {
        const WordRead read = ReadNumberWord(stream, value);
        if (read == WordRead::kNotANumber) return false;
        if (read == WordRead::kLineEnd) return true;
    }
    double tcb[3] = {0.0, 0.0, 0.0};
    for (double& parameter : tcb)
        if (ReadNumberWord(stream, parameter) != WordRead::kNumber) return true;
    key.tension = tcb[0];
    key.continuity = tcb[1];
    key.bias = tcb[2];
    return true;
}

// One "Key" line; its key is inserted in time order, and dropped at the time of an
// earlier one.
void ReadKeyLine(ProjectFileStream& stream, Envelope& envelope) {
    auto key = std::make_unique<EnvelopeKey>(envelope.Channels());
    const bool valid = ReadKeyFields(stream, *key);
    stream.SkipLine();
    if (valid) envelope.InsertKey(std::move(key));
}

void ReadEndBehaviorLine(ProjectFileStream& stream, EnvelopeEndBehavior& behavior) {
    String word;
    stream.ReadLine(word);
    for (const BehaviorWord& entry : kBehaviorWords)
        if (word == entry.word) behavior = entry.behavior;
}

// False when the line gives anything but the expected channel count.
bool ReadChannelsLine(ProjectFileStream& stream, uint32_t expected) {
    uint32_t count = 0;
    const bool same = stream.ReadUnsigned(count) == kStreamOk && count == expected;
    stream.SkipLine();
    return same;
}

}  // namespace

int WriteEnvelope(ProjectFileStream& stream, const Envelope& envelope) {
    int code = stream.WriteKeyValue("Channels", FormatInCLocale("%u", envelope.Channels()).Text());
    code = FirstFailure(code, stream.WriteKeyValue("EndBehavior", WordOf(envelope.endBehavior)));
    for (const auto& key : envelope.Keys()) code = FirstFailure(code, stream.WriteKeyValue("Key", KeyLine(*key).Text()));
    return code;
}

int ReadEnvelope(ProjectFileStream& stream, Envelope& envelope) {
    int code = stream.BeginBlock();
    if (code != kStreamOk) return code;
    // Read into a scratch envelope, so that a block that ends early or holds keys of another
    // channel count leaves the envelope as it was.
    Envelope scratch(envelope.Channels(), envelope.minimum, envelope.maximum, envelope.displayScale);
    scratch.endBehavior = envelope.endBehavior;
    bool sameCount = true;
    String keyword;
    while ((code = stream.NextKeyword(keyword)) == kStreamOk) {
        if (keyword == "Key") {
            ReadKeyLine(stream, scratch);
        } else if (keyword == "Channels") {
            sameCount = ReadChannelsLine(stream, envelope.Channels()) && sameCount;
        } else if (keyword == "EndBehavior") {
            ReadEndBehaviorLine(stream, scratch.endBehavior);
        } else {
            stream.SkipLine();
        }
    }
    if (code != kStreamEndOfBlock) return code;
    if (!sameCount) return kStreamSyntaxError;
    envelope.TakeKeysFrom(scratch);
    envelope.endBehavior = scratch.endBehavior;
    return kStreamOk;
}
