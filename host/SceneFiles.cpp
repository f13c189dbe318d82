/*
 * Builds a LoadedScene by moving a HostScene, read from a file or default-constructed, into a
 * SceneServices object along with its content directory. A failed read hands back the reader's
 * message.
 */
#include "host/SceneFiles.h"

#include "host/scene/SceneFileReader.h"
#include "host/scene/SceneServices.h"

namespace {

// "/s/a" gives "/s", "/a" gives "/" rather than an empty string, and a bare "a" gives an empty
// string.
std::string FolderOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return {};
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

}  // namespace

std::unique_ptr<LoadedScene> LoadSceneFile(const std::string& path, const std::string& contentDirectory,
                                         std::string& error) {
    HostScene scene;
    const SceneReadResult result = SceneFileReader::ReadFile(path, scene);
    if (!result.Ok()) {
        error = result.message;
        return nullptr;
    }
    const std::string content = contentDirectory.empty() ? FolderOf(path) : contentDirectory;
    return std::make_unique<SceneServices>(std::move(scene), content);
}

std::unique_ptr<LoadedScene> NewUnsavedScene(const std::string& contentDirectory) {
    return std::make_unique<SceneServices>(HostScene(), contentDirectory);
}
