#pragma once

#include <string>

#include "formats/EffectFile.h"
#include "foundation/PointerList.h"

// A registry entry: one open effect file shared by everyone who opened it.
class CachedEffectFile final : public CachedFileEntry {
public:
    explicit CachedEffectFile(std::string path) : path(std::move(path)) {}

    EffectFile file;
    std::string path;  // the file's absolute path with every link resolved: the entry's key
};

// The open effect files, shared by the plug-in and the companion playback plug-in, which
// owns the registry: `new EffectFileRegistry` when it starts, `delete` when it ends.
//
// Names are matched by the files they lead to: two spellings of one file (a relative and
// an absolute path, "..", a symbolic link) share an entry, and two different files never
// do, whatever their names' letter case.
class EffectFileRegistry {
public:
    EffectFileRegistry() = default;
    // Deletes every entry, closing its file, whatever references are left.
    ~EffectFileRegistry();
    EffectFileRegistry(const EffectFileRegistry&) = delete;
    EffectFileRegistry& operator=(const EffectFileRegistry&) = delete;

    // The shared file, with one more reference: the entry of the file the name leads to,
    // or a new entry when the file opens (EffectFile::Open). Null when it does not. The
    // pointer stays valid until the last Release of the file.
    EffectFile* Open(const char* name);
    // Drops one reference of the file the name leads to; the last one closes and deletes
    // it. False when no entry is open for it.
    bool Release(const char* name);

private:
    CachedEffectFile* Find(const std::string& path);

    RefCountedList<CachedEffectFile> entries_;
};
