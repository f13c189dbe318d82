#pragma once

#include <functional>
#include <string>

#include "formats/ProjectFileStream.h"
#include "tests/formats/FileFixtures.h"

// What a writer puts through a project-file stream, as bytes.
inline std::string WrittenBytes(const std::function<void(ProjectFileStream&)>& write) {
    FilePtr file(std::tmpfile());
    {
        ProjectFileStream stream(file.get(), StreamMode::kWrite);
        write(stream);
    }
    return FileBytes(file.get());
}

// Runs a reader over a stream positioned at the start of the bytes.
inline void ReadBytes(const std::string& bytes, const std::function<void(ProjectFileStream&)>& read) {
    FilePtr file = FileWithBytes(bytes);
    ProjectFileStream stream(file.get(), StreamMode::kRead);
    read(stream);
}
