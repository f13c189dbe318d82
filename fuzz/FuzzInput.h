#pragma once

// The two ways the targets hand an input to a reader: as a stream in memory, or as a file
// in a folder of its own for readers that open paths (and writers that make files beside).

#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

// The input as a read-only stream over a copy of its bytes, closed with the object. File()
// is null for an empty input, which fmemopen may refuse.
class MemoryInput {
public:
    MemoryInput(const uint8_t* data, size_t size) : bytes_(data, data + size) {
        if (!bytes_.empty()) file_ = fmemopen(bytes_.data(), bytes_.size(), "rb");
    }
    ~MemoryInput() {
        if (file_ != nullptr) std::fclose(file_);
    }
    MemoryInput(const MemoryInput&) = delete;
    MemoryInput& operator=(const MemoryInput&) = delete;

    std::FILE* File() const { return file_; }

private:
    std::vector<uint8_t> bytes_;
    std::FILE* file_ = nullptr;
};

// A fresh folder "/tmp/zdfuzz-<tag>-XXXXXX" for one input's files, removed with them
// afterwards.
class InputFolder {
public:
    explicit InputFolder(const char* tag) {
        std::string pattern = std::string("/tmp/zdfuzz-") + tag + "-XXXXXX";
        if (mkdtemp(pattern.data()) == nullptr) std::abort();
        path_ = pattern;
    }
    ~InputFolder() { std::filesystem::remove_all(path_); }
    InputFolder(const InputFolder&) = delete;
    InputFolder& operator=(const InputFolder&) = delete;

    std::string Path(const char* name) const { return path_ + "/" + name; }

    // Writes the input as the folder's file of that name and returns its path; empty when
    // the file cannot be created.
    std::string Write(const char* name, const uint8_t* data, size_t size) const {
        const std::string path = Path(name);
        std::FILE* file = std::fopen(path.c_str(), "wb");
        if (file == nullptr) return {};
        std::fwrite(data, 1, size, file);
        std::fclose(file);
        return path;
    }

private:
    std::string path_;
};
