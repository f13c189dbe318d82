#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "host/scene/HostScene.h"
#include "host/scene/SceneLineReader.h"

enum class SceneReadStatus { Ok, CannotOpen, Malformed };

struct SceneReadResult {
    SceneReadStatus status = SceneReadStatus::Ok;
    // Empty when read; else what went wrong, naming the file (and the line when malformed).
    std::string message;
    bool Ok() const { return status == SceneReadStatus::Ok; }
};

// Reads a LightWave scene file (format versions 1 to 5 and later ones of the same form):
// the frame range and rate, the items with their names, parents, pivots, keyed motion and
// plug-in blocks, and the images loaded. Keywords the host does not serve are passed over.
class SceneFileReader {
public:
    // Reads the file at path into scene. On failure the scene is left as it was.
    static SceneReadResult ReadFile(const std::string& path, HostScene& scene);
    // The same from text in memory; fileName names it in messages and becomes the scene's
    // file name.
    static SceneReadResult ReadText(std::string_view text, const std::string& fileName, HostScene& scene);

private:
    enum class ParentReference { ItemNumber, ObjectNumber };
    struct PendingParent {
        HostItem* child;
        uint32_t reference;
        ParentReference kind;
        uint32_t line;
    };

    SceneFileReader(std::string_view text, const std::string& fileName);

    bool Read();
    bool ReadHeader();
    bool ReadStatement();
    bool ReadFrame(int32_t& frame);
    bool ReadFramesPerSecond();
    bool ReadLoadObject();
    bool ReadLoadObjectLayer();
    bool ReadAddNullObject();
    bool ReadAddItem(HostItemType type);
    bool RequireCurrent(HostItemType type);
    bool ReadItemName(HostItemType type);
    bool ReadMotion(HostItemType type);
    bool ReadPivot();
    bool ReadParent(ParentReference kind);
    bool ReadPlugin();
    bool ReadLoadImage();
    bool ResolveParents();
    const HostItem* FindReferenced(const PendingParent& pending) const;
    HostItem& Added(HostItem& item);

    SceneLineReader lines_;
    HostScene scene_;
    int64_t version_ = 0;
    int32_t firstFrame_ = 0;
    int32_t lastFrame_ = 60;
    HostItem* current_ = nullptr;
    const HostItem* currentObject_ = nullptr;
    std::vector<PendingParent> pendingParents_;
};
