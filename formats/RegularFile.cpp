/*
 * Opens files by path and reads them whole into memory, up to a size the caller sets. A file is
 * opened first and judged through its descriptor, so checks and reads concern the same file even
 * if the path is replaced meanwhile. OpenRegularFile hands the descriptor to its caller, who must
 * close it; ReadRegularFile closes the one it obtains.
 */
#include "formats/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace {

FileRead CheckType(int file, uint64_t largest) {
    struct stat info {};
    if (::fstat(file, &info) != 0) return FileRead::CannotOpen;
    if (S_ISDIR(info.st_mode)) return FileRead::Folder;
    if (!S_ISREG(info.st_mode)) return FileRead::NotAFile;
    if (static_cast<uint64_t>(info.st_size) > largest) return FileRead::TooLarge;
    return FileRead::Read;
}

// The shift rounds down to whole units of 1048576 bytes, so 1572864 gives "1 MB".
std::string Megabytes(uint64_t bytes) { return std::to_string(bytes >> 20) + " MB"; }

}  // namespace

int OpenRegularFile(const std::string& path, uint64_t largest, FileRead& result) {
    // Without O_NONBLOCK, opening a FIFO waits for a writer that may never come.
    const int file = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (file < 0) {
        result = FileRead::CannotOpen;
        return -1;
    }
    result = CheckType(file, largest);
    const int flags = ::fcntl(file, F_GETFL);
    // Clears just the non-blocking flag and keeps the other status flags. A file already refused
    // skips this step, so its first reason is kept.
    if (result == FileRead::Read && (flags < 0 || ::fcntl(file, F_SETFL, flags & ~O_NONBLOCK) != 0))
        result = FileRead::CannotRead;
    if (result != FileRead::Read) {
        ::close(file);
        return -1;
    }
    return file;
}

FileRead ReadRegularFile(const std::string& path, uint64_t largest, std::string& bytes) {
    FileRead result = FileRead::Read;
    const int file = OpenRegularFile(path, largest, result);
    if (file < 0) return result;
    // A refused file leaves bytes as it was, but a failure inside the loop can leave part of the
    // file there, so callers must go by the result.
    bytes.clear();
    char buffer[1 << 16];
    for (;;) {
        const ssize_t count = ::read(file, buffer, sizeof buffer);
        // A signal that arrives before any data is no read failure, so the read is repeated.
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) {
            result = count == 0 ? FileRead::Read : FileRead::CannotRead;
            break;
        }
        // A file that grows while it is read is held to the same bound.
        if (bytes.size() + static_cast<size_t>(count) > largest) {
            result = FileRead::TooLarge;
            break;
        }
        bytes.append(buffer, static_cast<size_t>(count));
    }
    ::close(file);
    return result;
}

std::string FileReadFault(FileRead result, uint64_t largest) {
    switch (result) {
        case FileRead::Read: return "was read";
        case FileRead::CannotOpen: return "cannot be opened";
        case FileRead::Folder: return "is a folder, not a file";
        case FileRead::NotAFile: return "is not a regular file (a device, FIFO or socket)";
        case FileRead::TooLarge: return "is larger than " + Megabytes(largest) + ", too large to read";
        case FileRead::CannotRead: return "cannot be read";
    }
    return "cannot be read";
}
