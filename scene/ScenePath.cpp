/*
 * Brings paths and names into one spelling so that they can be compared as plain text.
 * NormalisedObjectPath unifies the separators, puts the content folder before a relative path,
 * sets a drive aside, resolves the components and folds case last. It works on the text alone and
 * never asks the file system.
 */
#include "scene/ScenePath.h"

#include <vector>

namespace {

char Folded(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool HasDrivePrefix(std::string_view path) { return path.size() >= 2 && path[1] == ':'; }

std::string WithForwardSlashes(std::string_view path) {
    std::string text(path);
    for (size_t i = 0; i < text.size(); ++i)
        if (text[i] == '\\' || (text[i] == ':' && i != 1)) text[i] = '/';
    return text;
}

// Splits at '/', dropping empty and "." components and letting ".." take back the one
// before it (never above the start).
std::vector<std::string_view> Components(std::string_view path) {
    // The parts are views into path, so the text behind it must stay alive and unchanged while
    // they are used.
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        if (slash == std::string_view::npos) slash = path.size();
        const std::string_view part = path.substr(start, slash - start);
        if (part == "..") {
            // A relative path keeps its leading "..": "../../a" stays three parts, while "/../a"
            // gives just "a".
            if (!parts.empty() && parts.back() != "..") parts.pop_back();
            else if (path.empty() || path.front() != '/') parts.push_back(part);
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        start = slash + 1;
    }
    return parts;
}

}  // namespace

std::string FoldedName(std::string_view name) {
    std::string folded(name);
    for (char& c : folded) c = Folded(c);
    return folded;
}

std::string NormalisedObjectPath(std::string_view path, std::string_view contentFolder) {
    std::string text = WithForwardSlashes(path);
    const bool absolute = (!text.empty() && text.front() == '/') || HasDrivePrefix(text);
    // The folder is converted before joining, while its drive colon is still at index 1. With
    // "C:\Content", "Objects\A\..\Cube.lwo" ends as "c:/content/objects/cube.lwo".
    if (!absolute && !contentFolder.empty()) text = WithForwardSlashes(contentFolder) + "/" + text;
    std::string drive;
    if (HasDrivePrefix(text)) {
        drive = text.substr(0, 2);
        text.erase(0, 2);
    }
    std::string result = drive;
    // The root slash yields no component, so it is put back here; "C:a" has none and stays "c:a".
    if (!text.empty() && text.front() == '/') result += '/';
    const std::vector<std::string_view> parts = Components(text);
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) result += '/';
        result += parts[i];
    }
    return FoldedName(result);
}

std::string FolderOf(std::string_view path) {
    const size_t slash = path.find_last_of('/');
    if (slash == std::string_view::npos) return {};
    return slash == 0 ? std::string("/") : std::string(path.substr(0, slash));
}
