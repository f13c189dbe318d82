#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <unordered_map>

class SceneEntry;

// The kinds of entries that scene-file lines look for.
enum class EntryKind : uint8_t {
    ObjectFile,  // by normalised path
    NullObject,  // by folded name
    Light,
    Camera,
    Bone,
    ItemMotion,  // by folded server name
    Displacement,
    ObjectReplacement,
};

// The entries not yet paired with a block of the scene file, kept per scope (the entry whose
// children are searched), kind and key, each key's entries in tree order. Taking the first
// of a key pairs the n-th block of a name with the n-th entry of that name, so clones pair
// up in order, and each lookup costs the same however large the scene.
class SceneEntryIndex {
public:
    void Add(const SceneEntry* scope, EntryKind kind, std::string key, SceneEntry* entry);
    // The first entry not yet taken, or null; it is taken.
    SceneEntry* Take(const SceneEntry* scope, EntryKind kind, const std::string& key);

private:
    struct Key {
        const SceneEntry* scope;
        EntryKind kind;
        std::string text;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& key) const;
    };

    std::unordered_map<Key, std::deque<SceneEntry*>, KeyHash> entries_;
};
