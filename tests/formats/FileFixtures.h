#pragma once

#include <cstdio>
#include <memory>
#include <string>

// Temporary files for the readers and writers under test: a file holding given bytes,
// positioned at its start, and the whole content of a file.
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

inline FilePtr FileWithBytes(const std::string& bytes) {
    FilePtr file(std::tmpfile());
    if (file && !bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), file.get());
    if (file) std::rewind(file.get());
    return file;
}

inline std::string FileBytes(std::FILE* file) {
    std::fflush(file);
    std::rewind(file);
    std::string bytes;
    for (int c = std::getc(file); c != EOF; c = std::getc(file)) bytes.push_back(static_cast<char>(c));
    return bytes;
}
