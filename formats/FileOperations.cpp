#include "formats/FileOperations.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "formats/TemporaryFile.h"

FileOperations& FileOperations::System() {
    static FileOperations operations;
    return operations;
}

std::FILE* FileOperations::Open(const char* path, const char* mode) { return std::fopen(path, mode); }

std::FILE* FileOperations::CreateTemporary(const char* target, std::string& path) {
    const int file = CreateTemporaryBeside(target, 0666, path);
    if (file < 0) return nullptr;
    std::FILE* stream = ::fdopen(file, "w+b");
    if (stream != nullptr) return stream;
    ::close(file);
    ::unlink(path.c_str());
    return nullptr;
}

int FileOperations::Rename(const char* from, const char* to) { return std::rename(from, to); }

int FileOperations::RenameNoReplace(const char* from, const char* to) {
    if (renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return -1;
    // A file system that cannot rename without replacing: a hard link fails just as
    // atomically when `to` exists, and the old name goes once the new one stands.
    if (link(from, to) != 0) return -1;
    return unlink(from);
}

int FileOperations::Remove(const char* path) { return std::remove(path); }
