#include "formats/EffectFileRegistry.h"

#include <cassert>
#include <filesystem>
#include <system_error>

namespace {

// The absolute path with every link resolved; for a file that does not exist (yet), its
// existing folders resolved and the rest normalised.
std::string ResolvedPath(const char* name) {
    std::error_code error;
    const std::filesystem::path path = std::filesystem::weakly_canonical(name, error);
    if (error) return std::filesystem::absolute(name, error).lexically_normal().string();
    return path.string();
}

}  // namespace

EffectFileRegistry::~EffectFileRegistry() {
    while (CachedEffectFile* entry = entries_.First()) {
        entries_.RemoveCurrent();
        delete entry;
    }
}

CachedEffectFile* EffectFileRegistry::Find(const std::string& path) {
    for (CachedEffectFile* entry = entries_.First(); entry; entry = entries_.Next())
        if (entry->path == path) return entry;
    return nullptr;
}

EffectFile* EffectFileRegistry::Open(const char* name) {
    assert(name != nullptr);
    if (CachedEffectFile* entry = Find(ResolvedPath(name))) {
        entries_.Add(entry);
        return &entry->file;
    }
    auto* entry = new CachedEffectFile("");
    if (!entry->file.Open(name)) {
        delete entry;
        return nullptr;
    }
    // Keyed by the path of the file as it now exists.
    entry->path = ResolvedPath(name);
    entries_.Add(entry);
    return &entry->file;
}

bool EffectFileRegistry::Release(const char* name) {
    assert(name != nullptr);
    if (Find(ResolvedPath(name)) == nullptr) return false;
    CachedEffectFile* entry = entries_.ReleaseCurrent();  // Find left the cursor on it
    if (entry->refCount <= 0) delete entry;
    return true;
}
