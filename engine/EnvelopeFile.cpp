// Envelope files: the system's own text form (first word "BXEN"), written and read, and the
// LightWave envelope and motion text forms ("LWEN", "LWMO"), read.
#include <charconv>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Envelope.h"
#include "engine/FiniteNumber.h"
#include "formats/CLocaleText.h"

namespace {

bool IsSpace(int c) { return c == ' ' || c == '\t'; }
bool IsLineEnd(int c) { return c == '\r' || c == '\n'; }

// Lines and blank-separated words of a text file read from the file's position. A line ends
// in LF, CR LF or a lone CR. Words may run across line ends, as free-format numbers do.
class EnvelopeTextReader {
public:
    explicit EnvelopeTextReader(std::FILE* file) : file_(file) {}

    // The rest of the current line, its line end consumed. False at the end of the file.
    bool ReadLine(std::string& line) {
        line.clear();
        int c = std::getc(file_);
        if (c == EOF) return false;
        for (; c != EOF && !IsLineEnd(c); c = std::getc(file_)) line.push_back(static_cast<char>(c));
        if (c == '\r') {
            const int next = std::getc(file_);
            if (next != '\n' && next != EOF) std::ungetc(next, file_);
        }
        return true;
    }

    // The next word after blanks and line ends; the character that ends it stays unread.
    // False at the end of the file.
    bool ReadWord(std::string& word) {
        word.clear();
        int c = std::getc(file_);
        while (IsSpace(c) || IsLineEnd(c)) c = std::getc(file_);
        for (; c != EOF && !IsSpace(c) && !IsLineEnd(c); c = std::getc(file_)) word.push_back(static_cast<char>(c));
        if (c != EOF) std::ungetc(c, file_);
        return !word.empty();
    }

    void SkipLine() {
        std::string rest;
        ReadLine(rest);
    }

private:
    std::FILE* file_;
};

// The blank-separated words of one line.
std::vector<std::string> WordsOf(const std::string& line) {
    std::vector<std::string> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && IsSpace(line[i])) ++i;
        const size_t start = i;
        while (i < line.size() && !IsSpace(line[i])) ++i;
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

bool ParseInt(const std::string& word, int32_t& value) {
    const char* end = word.data() + word.size();
    const auto [stop, error] = std::from_chars(word.data(), end, value);
    return error == std::errc() && stop == end;
}

std::string FirstWord(const std::string& line) {
    const std::vector<std::string> words = WordsOf(line);
    return words.empty() ? std::string() : words.front();
}

// What a file held, before it is taken into the envelope.
struct ParsedEnvelope {
    std::vector<std::unique_ptr<EnvelopeKey>> keys;  // in file order
    double minimum = 0.0;
    double maximum = 0.0;
    double timeOffset = 0.0;
    std::optional<EnvelopeEndBehavior> endBehavior;
    bool ownForm = true;  // false for the LightWave forms, which carry no range
};

// The file's reading state: the reader, the envelope's channel count and the first fault.
class EnvelopeFileParser {
public:
    EnvelopeFileParser(std::FILE* file, uint32_t channels) : reader_(file), channels_(channels) {}

    EnvelopeFileStatus Parse(ParsedEnvelope& parsed);

private:
    EnvelopeFileStatus ParseOwnForm(ParsedEnvelope& parsed);
    EnvelopeFileStatus ParseOwnKey(EnvelopeKey& key);
    EnvelopeFileStatus ParseLightWaveForm(ParsedEnvelope& parsed);
    EnvelopeFileStatus ParseLightWaveKeysV1(int32_t count, ParsedEnvelope& parsed);
    EnvelopeFileStatus ParseLightWaveKeysV2(int32_t count, ParsedEnvelope& parsed);
    EnvelopeFileStatus ParseKeyParameters(const std::vector<std::string>& words, size_t first, EnvelopeKey& key);
    void ReadEndBehavior(ParsedEnvelope& parsed);

    EnvelopeFileStatus LineInt(int32_t& value);
    EnvelopeFileStatus LineNumber(double& value);
    EnvelopeFileStatus WordNumber(double& value);
    EnvelopeFileStatus WordInt(int32_t& value);
    EnvelopeFileStatus ChannelCount();
    EnvelopeFileStatus KeyCount(int32_t& count);

    EnvelopeTextReader reader_;
    uint32_t channels_;
};

EnvelopeFileStatus EnvelopeFileParser::Parse(ParsedEnvelope& parsed) {
    std::string line;
    if (!reader_.ReadLine(line)) return EnvelopeFileStatus::kUnknownForm;
    const std::string form = FirstWord(line);
    if (form == "BXEN") return ParseOwnForm(parsed);
    if (form == "LWEN" || form == "LWMO") return ParseLightWaveForm(parsed);
    return EnvelopeFileStatus::kUnknownForm;
}

// One number per line for channels, key count, minimum, maximum and time offset; then the
// keys; then the line "EndBehavior n".
EnvelopeFileStatus EnvelopeFileParser::ParseOwnForm(ParsedEnvelope& parsed) {
    EnvelopeFileStatus status = ChannelCount();
    int32_t count = 0;
    if (status == EnvelopeFileStatus::kOk) status = KeyCount(count);
    if (status == EnvelopeFileStatus::kOk) status = LineNumber(parsed.minimum);
    if (status == EnvelopeFileStatus::kOk) status = LineNumber(parsed.maximum);
    if (status == EnvelopeFileStatus::kOk) status = LineNumber(parsed.timeOffset);
    for (int32_t k = 0; k < count && status == EnvelopeFileStatus::kOk; ++k) {
        auto key = std::make_unique<EnvelopeKey>(channels_);
        status = ParseOwnKey(*key);
        parsed.keys.push_back(std::move(key));
    }
    if (status != EnvelopeFileStatus::kOk) return status;
    if (count > 0) reader_.SkipLine();
    ReadEndBehavior(parsed);
    return EnvelopeFileStatus::kOk;
}

// Free-format numbers, as written on two lines: the values, then time, linear flag,
// tension, continuity and bias.
EnvelopeFileStatus EnvelopeFileParser::ParseOwnKey(EnvelopeKey& key) {
    EnvelopeFileStatus status = EnvelopeFileStatus::kOk;
    for (double& value : key.values)
        if (status == EnvelopeFileStatus::kOk) status = WordNumber(value);
    int32_t linear = 0;
    if (status == EnvelopeFileStatus::kOk) status = WordNumber(key.time);
    if (status == EnvelopeFileStatus::kOk) status = WordInt(linear);
    for (double* parameter : {&key.tension, &key.continuity, &key.bias})
        if (status == EnvelopeFileStatus::kOk) status = WordNumber(*parameter);
    key.spline = linear == 1 ? 0 : 1;
    return status;
}

// "EndBehavior n"; a line that does not scan, or none, leaves the behaviour as it was.
void EnvelopeFileParser::ReadEndBehavior(ParsedEnvelope& parsed) {
    std::string line;
    if (!reader_.ReadLine(line)) return;
    const std::vector<std::string> words = WordsOf(line);
    int32_t behavior = 0;
    if (words.size() >= 2 && ParseInt(words[1], behavior)) parsed.endBehavior = static_cast<EnvelopeEndBehavior>(behavior);
}

// Version, channels and key count, one per line, then the keys of the version's form.
EnvelopeFileStatus EnvelopeFileParser::ParseLightWaveForm(ParsedEnvelope& parsed) {
    parsed.ownForm = false;
    parsed.endBehavior = EnvelopeEndBehavior::Stop;
    int32_t version = 0;
    EnvelopeFileStatus status = LineInt(version);
    if (status == EnvelopeFileStatus::kOk && version != 1 && version != 2) status = EnvelopeFileStatus::kUnknownVersion;
    int32_t count = 0;
    if (status == EnvelopeFileStatus::kOk) status = ChannelCount();
    if (status == EnvelopeFileStatus::kOk) status = KeyCount(count);
    if (status != EnvelopeFileStatus::kOk) return status;
    return version == 1 ? ParseLightWaveKeysV1(count, parsed) : ParseLightWaveKeysV2(count, parsed);
}

// Each key: a line of up to one value per channel (missing channels stay 0; blank lines
// before it are passed over), then a line "time linear tension continuity bias".
EnvelopeFileStatus EnvelopeFileParser::ParseLightWaveKeysV1(int32_t count, ParsedEnvelope& parsed) {
    std::string line;
    for (int32_t k = 0; k < count; ++k) {
        std::vector<std::string> values;
        while (values.empty()) {
            if (!reader_.ReadLine(line)) return EnvelopeFileStatus::kTruncated;
            values = WordsOf(line);
        }
        auto key = std::make_unique<EnvelopeKey>(channels_);
        for (size_t i = 0; i < values.size() && i < channels_; ++i)
            if (!ParseFiniteNumber(values[i].c_str(), key->values[i])) return EnvelopeFileStatus::kBadNumber;
        if (!reader_.ReadLine(line)) return EnvelopeFileStatus::kTruncated;
        const EnvelopeFileStatus status = ParseKeyParameters(WordsOf(line), 0, *key);
        if (status != EnvelopeFileStatus::kOk) return status;
        parsed.keys.push_back(std::move(key));
    }
    return EnvelopeFileStatus::kOk;
}

// For each channel in turn, the key count's lines "value time linear tension continuity
// bias". The first channel's lines make the keys; the later channels' lines give those
// keys' values in the same order.
EnvelopeFileStatus EnvelopeFileParser::ParseLightWaveKeysV2(int32_t count, ParsedEnvelope& parsed) {
    std::string line;
    for (uint32_t channel = 0; channel < channels_; ++channel) {
        for (int32_t k = 0; k < count; ++k) {
            if (!reader_.ReadLine(line)) return EnvelopeFileStatus::kTruncated;
            const std::vector<std::string> words = WordsOf(line);
            auto key = std::make_unique<EnvelopeKey>(channels_);
            if (words.empty() || !ParseFiniteNumber(words[0].c_str(), key->values[0]))
                return EnvelopeFileStatus::kBadNumber;
            const EnvelopeFileStatus status = ParseKeyParameters(words, 1, *key);
            if (status != EnvelopeFileStatus::kOk) return status;
            if (channel == 0) {
                parsed.keys.push_back(std::move(key));
            } else {
                parsed.keys[static_cast<size_t>(k)]->values[channel] = key->values[0];
            }
        }
    }
    return EnvelopeFileStatus::kOk;
}

// Time, linear flag, tension, continuity and bias from words[first] on.
EnvelopeFileStatus EnvelopeFileParser::ParseKeyParameters(const std::vector<std::string>& words, size_t first,
                                                          EnvelopeKey& key) {
    if (words.size() < first + 5) return EnvelopeFileStatus::kBadNumber;
    int32_t linear = 0;
    const bool valid = ParseFiniteNumber(words[first].c_str(), key.time) && ParseInt(words[first + 1], linear) &&
                       ParseFiniteNumber(words[first + 2].c_str(), key.tension) &&
                       ParseFiniteNumber(words[first + 3].c_str(), key.continuity) &&
                       ParseFiniteNumber(words[first + 4].c_str(), key.bias);
    key.spline = linear == 1 ? 0 : 1;
    return valid ? EnvelopeFileStatus::kOk : EnvelopeFileStatus::kBadNumber;
}

// The first word of the next line as a whole number.
EnvelopeFileStatus EnvelopeFileParser::LineInt(int32_t& value) {
    std::string line;
    if (!reader_.ReadLine(line)) return EnvelopeFileStatus::kTruncated;
    return ParseInt(FirstWord(line), value) ? EnvelopeFileStatus::kOk : EnvelopeFileStatus::kBadNumber;
}

EnvelopeFileStatus EnvelopeFileParser::LineNumber(double& value) {
    std::string line;
    if (!reader_.ReadLine(line)) return EnvelopeFileStatus::kTruncated;
    return ParseFiniteNumber(FirstWord(line).c_str(), value) ? EnvelopeFileStatus::kOk
                                                             : EnvelopeFileStatus::kBadNumber;
}

EnvelopeFileStatus EnvelopeFileParser::WordNumber(double& value) {
    std::string word;
    if (!reader_.ReadWord(word)) return EnvelopeFileStatus::kTruncated;
    return ParseFiniteNumber(word.c_str(), value) ? EnvelopeFileStatus::kOk : EnvelopeFileStatus::kBadNumber;
}

EnvelopeFileStatus EnvelopeFileParser::WordInt(int32_t& value) {
    std::string word;
    if (!reader_.ReadWord(word)) return EnvelopeFileStatus::kTruncated;
    return ParseInt(word, value) ? EnvelopeFileStatus::kOk : EnvelopeFileStatus::kBadNumber;
}

// Every owner of an envelope relies on its channel count (a Parameter reads channel 0, the
// colour paths three channels), so a file of any other count is refused.
EnvelopeFileStatus EnvelopeFileParser::ChannelCount() {
    int32_t count = 0;
    const EnvelopeFileStatus status = LineInt(count);
    if (status != EnvelopeFileStatus::kOk) return status;
    if (count < 1) return EnvelopeFileStatus::kBadChannelCount;
    return static_cast<uint32_t>(count) == channels_ ? EnvelopeFileStatus::kOk
                                                      : EnvelopeFileStatus::kWrongChannelCount;
}

EnvelopeFileStatus EnvelopeFileParser::KeyCount(int32_t& count) {
    const EnvelopeFileStatus status = LineInt(count);
    if (status != EnvelopeFileStatus::kOk) return status;
    return count >= 0 ? EnvelopeFileStatus::kOk : EnvelopeFileStatus::kBadNumber;
}

void Put(const String& text, std::FILE* file) { std::fwrite(text.Text(), 1, text.Length(), file); }

}  // namespace

EnvelopeFileStatus Envelope::Save(std::FILE* file) const {
    Put(FormatInCLocale("BXEN\r\n%d\r\n%d\r\n", static_cast<int>(channels_), static_cast<int>(keys_.size())), file);
    Put(FormatInCLocale("%f\r\n%f\r\n%f\r\n", minimum, maximum, timeOffset), file);
    for (const auto& key : keys_) {
        for (double value : key->values) Put(FormatInCLocale("%f ", value), file);
        Put(FormatInCLocale("\r\n%f %d %f %f %f\r\n", key->time, key->spline == 0 ? 1 : 0, key->tension,
                            key->continuity, key->bias),
            file);
    }
    Put(FormatInCLocale("EndBehavior %d\r\n", static_cast<int>(endBehavior)), file);
    return std::ferror(file) != 0 ? EnvelopeFileStatus::kWriteFailed : EnvelopeFileStatus::kOk;
}

EnvelopeFileStatus Envelope::Load(std::FILE* file) {
    ParsedEnvelope parsed;
    const EnvelopeFileStatus status = EnvelopeFileParser(file, channels_).Parse(parsed);
    if (status != EnvelopeFileStatus::kOk) return status;

    Envelope scratch(channels_, minimum, maximum, displayScale);
    for (auto& key : parsed.keys) scratch.InsertKey(std::move(key));
    TakeKeysFrom(scratch);
    if (parsed.ownForm) {
        minimum = parsed.minimum;
        maximum = parsed.maximum;
    }
    timeOffset = parsed.timeOffset;
    if (parsed.endBehavior) endBehavior = *parsed.endBehavior;
    return EnvelopeFileStatus::kOk;
}
