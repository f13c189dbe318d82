#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// The file operations through which the scene editor reads and replaces the scene file.
// Native() is the real file system; tests put another in front of it to make a chosen
// operation fail (a full disk, a folder that refuses new files, a rename that fails).
// Files are the system's descriptors; -1 stands for none.
class SceneFileSystem {
public:
    virtual ~SceneFileSystem() = default;

    // True when the file exists and may be read.
    virtual bool IsReadable(const char* path) = 0;
    // A regular file only: -1 for anything else, which is never waited on.
    virtual int OpenForReading(const char* path) = 0;
    // Creates a new temporary file beside the scene file, open for writing, with the
    // permission bits mode, and puts its name in path: hidden, unique, named after the scene
    // and never a file or link that was there before (see formats/TemporaryFile.h). -1 when
    // it cannot be made.
    virtual int CreateTemporary(const char* sceneFile, uint32_t mode, std::string& path) = 0;
    // Deletes the scene file's temporaries that no writer holds: those a killed write left.
    virtual void RemoveAbandonedTemporaries(const char* sceneFile) = 0;
    // Bytes read, 0 at the end, -1 on failure.
    virtual int64_t Read(int file, void* buffer, size_t size) = 0;
    // Bytes written (perhaps fewer than size), -1 on failure.
    virtual int64_t Write(int file, const void* bytes, size_t size) = 0;
    // Puts the file's data on the disk.
    virtual bool Sync(int file) = 0;
    virtual bool Close(int file) = 0;
    // The permission bits of an open file.
    virtual bool Mode(int file, uint32_t& mode) = 0;
    // Replaces to by from in one step: whoever opens to sees the old file or the new one.
    virtual bool Rename(const char* from, const char* to) = 0;
    virtual bool Remove(const char* path) = 0;

    static SceneFileSystem& Native();
};

enum class FileLoad { Loaded, CannotOpen, CannotRead };

// The whole content of the file at path, and its permission bits.
FileLoad LoadWholeFile(SceneFileSystem& files, const char* path, std::string& bytes, uint32_t& mode);
