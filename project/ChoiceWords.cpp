/*
 * Stores a numbered choice as a readable word, so the order of the word list fixes the meaning of
 * the values.
 */
#include "project/ChoiceWords.h"

#include "formats/ProjectFileStream.h"
#include "foundation/String.h"

int WriteChoiceWord(ProjectFileStream& stream, const char* key, std::span<const char* const> words, int32_t value) {
    const bool listed = value >= 0 && static_cast<size_t>(value) < words.size();
    const int code = stream.WriteKey(key);
    return code == kStreamOk ? stream.WriteLine(listed ? words[static_cast<size_t>(value)] : "") : code;
}

int32_t ReadChoiceWord(ProjectFileStream& stream, std::span<const char* const> words, int32_t fallback) {
    String word;
    // The read's status is dropped; whatever the word then holds is looked up, and no match gives
    // the fallback.
    static_cast<void>(stream.ReadLine(word));
    for (size_t i = 0; i < words.size(); ++i)
        if (word == words[i]) return static_cast<int32_t>(i);
    return fallback;
}
