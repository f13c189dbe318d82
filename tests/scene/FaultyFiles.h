/*
 * Lets a test run scene file work on the real disk while one chosen operation fails. Calls go on
 * to Native() unless the current fault picks them out; a refused call sets errno and returns its
 * failure value, while a full disk is left to the kernel to report. The fault stays in force until
 * the test changes it.
 */
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "scene/SceneFileSystem.h"

enum class Fault { None, RefuseNewFiles, FullDisk, FailingSync, FailingRename, UnreadableScene };

// The real file system with one operation made to fail.
class FaultyFiles final : public SceneFileSystem {
public:
    bool IsReadable(const char* path) override { return Native().IsReadable(path); }

    int OpenForReading(const char* path) override {
        if (fault == Fault::UnreadableScene) return Failed(EIO, -1);
        return Native().OpenForReading(path);
    }

    // A full disk: the file is made, but every byte written to it is refused by the
    // kernel, as /dev/full refuses them.
    int CreateTemporary(const char* sceneFile, uint32_t mode, std::string& path) override {
        if (fault == Fault::RefuseNewFiles) return Failed(EACCES, -1);
        const int file = Native().CreateTemporary(sceneFile, mode, path);
        // Noted before the result is checked, so a failed native call also adds whatever path then
        // holds; RefuseNewFiles returns earlier and adds nothing.
        temporaries.push_back(path);
        if (file < 0 || fault != Fault::FullDisk) return file;
        ::close(file);
        // The real file stays on disk under path, closed and empty; only the descriptor leads
        // elsewhere, so creation succeeds and the first write fails.
        return ::open("/dev/full", O_WRONLY | O_CLOEXEC);
    }
    void RemoveAbandonedTemporaries(const char* sceneFile) override { Native().RemoveAbandonedTemporaries(sceneFile); }

    int64_t Read(int file, void* buffer, size_t size) override { return Native().Read(file, buffer, size); }
    int64_t Write(int file, const void* bytes, size_t size) override { return Native().Write(file, bytes, size); }
    bool Sync(int file) override { return fault == Fault::FailingSync ? Failed(EIO, false) : Native().Sync(file); }
    bool Close(int file) override { return Native().Close(file); }
    bool Mode(int file, uint32_t& mode) override { return Native().Mode(file, mode); }

    bool Rename(const char* from, const char* to) override {
        return fault == Fault::FailingRename ? Failed(EXDEV, false) : Native().Rename(from, to);
    }

    bool Remove(const char* path) override { return Native().Remove(path); }

    Fault fault = Fault::None;
    std::vector<std::string> temporaries;  // every name CreateTemporary gave

private:
    template <class T>
    static T Failed(int error, T result) {
        errno = error;
        return result;
    }
};
