#pragma once

#include <cstdint>
#include <span>

class ProjectFileStream;

// A choice that the project file keeps as a word, the value being the word's index.

// The key, then the value's word on its line; an empty word for a value outside the list.
int WriteChoiceWord(ProjectFileStream& stream, const char* key, std::span<const char* const> words, int32_t value);
// Reads the rest of the line: the index of the word, or the fallback for any other word.
int32_t ReadChoiceWord(ProjectFileStream& stream, std::span<const char* const> words, int32_t fallback);
