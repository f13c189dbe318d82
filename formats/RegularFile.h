#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// What became of reading a whole file that the user named.
enum class FileRead { Read, CannotOpen, Folder, NotAFile, TooLarge, CannotRead };

// Reads the whole file at path into bytes when it is a regular file of at most `largest`
// bytes. The type is checked on the open descriptor before anything is read, and the open
// never waits, so a folder, a FIFO or a device is refused instead of read without end.
[[nodiscard]] FileRead ReadRegularFile(const std::string& path, uint64_t largest, std::string& bytes);

// The open descriptor of the regular file at path, checked as ReadRegularFile checks it and
// ready for blocking reads; -1 otherwise, with the reason in `result`.
[[nodiscard]] int OpenRegularFile(const std::string& path, uint64_t largest, FileRead& result);

// What went wrong, to follow the file's name in a message: "is a folder, not a file", ...
// `largest` is the bound the file exceeded, for TooLarge.
std::string FileReadFault(FileRead result, uint64_t largest);
