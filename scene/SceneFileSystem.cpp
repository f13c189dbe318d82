/*
 * Carries out the scene file operations with POSIX calls and loads whole files through the same
 * interface. Native hands out one shared object; LoadWholeFile calls only the interface, so it
 * works with a substitute too. Descriptors pass between the calls as plain integers, and whoever
 * opens one must close it.
 */
#include "scene/SceneFileSystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "formats/RegularFile.h"
#include "formats/TemporaryFile.h"
#include "scene/ScenePath.h"

namespace {

class NativeFileSystem final : public SceneFileSystem {
public:
    bool IsReadable(const char* path) override {
        struct stat info {};
        return ::stat(path, &info) == 0 && S_ISREG(info.st_mode) && ::access(path, R_OK) == 0;
    }

    // A scene replaced by a FIFO after IsReadable would block a plain open for ever.
    int OpenForReading(const char* path) override {
        FileRead result = FileRead::Read;
        return OpenRegularFile(path, UINT64_MAX, result);
    }

    int CreateTemporary(const char* sceneFile, uint32_t mode, std::string& path) override {
        // With a umask of 022, a requested 0664 would come out of open() as 0644.
        const int file = CreateTemporaryBeside(sceneFile, mode, path);
        // open() applies the umask; the replacement should carry the original's bits.
        if (file >= 0) ::fchmod(file, static_cast<mode_t>(mode));
        return file;
    }

    void RemoveAbandonedTemporaries(const char* sceneFile) override { ::RemoveAbandonedTemporaries(sceneFile); }

    int64_t Read(int file, void* buffer, size_t size) override {
        for (;;) {
            const ssize_t count = ::read(file, buffer, size);
            // A signal that arrives before any byte is read gives EINTR, and the read is repeated;
            // other results, short counts included, go to the caller.
            if (count >= 0 || errno != EINTR) return count;
        }
    }

    int64_t Write(int file, const void* bytes, size_t size) override {
        for (;;) {
            const ssize_t count = ::write(file, bytes, size);
            if (count >= 0 || errno != EINTR) return count;
        }
    }

    bool Sync(int file) override { return ::fsync(file) == 0; }
    bool Close(int file) override { return ::close(file) == 0; }

    bool Mode(int file, uint32_t& mode) override {
        struct stat info {};
        if (::fstat(file, &info) != 0) return false;
        // Drops the file type and keeps the permission, set-ID and sticky bits: 0100644 becomes
        // 0644.
        mode = static_cast<uint32_t>(info.st_mode & 07777);
        return true;
    }

    // The folder is synced too, so that the new name survives a crash; that sync is best
    // effort, since the rename itself has already happened.
    bool Rename(const char* from, const char* to) override {
        if (std::rename(from, to) != 0) return false;
        const std::string folder = FolderOf(to);
        const int handle = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (handle >= 0) {
            ::fsync(handle);
            ::close(handle);
        }
        return true;
    }
    bool Remove(const char* path) override { return ::unlink(path) == 0; }
};

}  // namespace

SceneFileSystem& SceneFileSystem::Native() {
    static NativeFileSystem files;
    return files;
}

FileLoad LoadWholeFile(SceneFileSystem& files, const char* path, std::string& bytes, uint32_t& mode) {
    const int file = files.OpenForReading(path);
    if (file < 0) return FileLoad::CannotOpen;
    // Cleared only once the file is open, so after CannotOpen the caller's bytes and mode are
    // unchanged.
    bytes.clear();
    bool ok = files.Mode(file, mode);
    char buffer[1 << 16];
    // ok is tested first, so a failed Mode reads nothing and a negative count ends the loop at the
    // next test. A file of 70000 bytes may arrive as 65536, then 4464, then 0. After CannotRead,
    // bytes holds whatever was read before the failure.
    for (int64_t count = 0; ok && (count = files.Read(file, buffer, sizeof buffer)) != 0;) {
        if (count < 0) ok = false;
        else bytes.append(buffer, static_cast<size_t>(count));
    }
    files.Close(file);
    return ok ? FileLoad::Loaded : FileLoad::CannotRead;
}
