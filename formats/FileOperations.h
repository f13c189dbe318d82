#pragma once

#include <cstdio>
#include <string>

// The file operations through which effect files are opened, rebuilt and converted. The
// effect files use the process's own; tests substitute one that fails a chosen step.
class FileOperations {
public:
    virtual ~FileOperations() = default;

    // The operations of this process. Lives as long as the program.
    static FileOperations& System();

    // std::fopen: the stream, or null with errno set.
    virtual std::FILE* Open(const char* path, const char* mode);
    // A new temporary file beside `target`, open for reading and writing (see
    // TemporaryFile.h: created exclusively, never through a link); its name goes to `path`.
    // Null, with errno set, when it cannot be made.
    virtual std::FILE* CreateTemporary(const char* target, std::string& path);
    // Renames `from` to `to`, replacing `to` atomically when it exists. 0 on success.
    virtual int Rename(const char* from, const char* to);
    // Renames `from` to `to` and fails, leaving both alone, when `to` exists. 0 on success.
    virtual int RenameNoReplace(const char* from, const char* to);
    // Deletes the file. 0 on success.
    virtual int Remove(const char* path);
};
