/*
 * Turns paths under a content folder into relative ones and back, working on characters except for
 * one disk lookup that confirms the folder exists before a path is joined to it. FileNamePart and
 * MakeRelativePath return pointers into their argument, so a result lasts as long as that text.
 * MakeAbsolutePath gathers folder and path in one component list, so a leading ".." in the path
 * can climb out of the folder.
 */
#include "formats/ProjectPaths.h"

#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace {

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

bool HasDrivePrefix(const char* path) {
    const char letter = path[0];
    const bool isLetter = (letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z');
    // path[1] is read after path[0] has proved to be a letter, so an empty string is not read past
    // its terminator.
    return isLetter && path[1] == ':';
}

bool IsAbsolute(const char* path) { return IsSeparator(path[0]); }

// Appends the components of path to parts, resolving "." and ".." as it goes; ".." at the
// root stays at the root.
void AppendComponents(const char* path, std::vector<std::string>& parts) {
    std::string part;
    for (const char* c = path;; ++c) {
        // The terminator ends a component just as a separator does, so the last one is handled
        // before the return. Doubled separators give an empty part, which is dropped.
        if (*c != '\0' && !IsSeparator(*c)) {
            part.push_back(*c);
            continue;
        }
        if (part == "..") {
            if (!parts.empty()) parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        part.clear();
        if (*c == '\0') return;
    }
}

bool IsUsableFolder(const char* folder) {
    if (folder[0] == '\0' || !IsAbsolute(folder)) return false;
    std::error_code error;
    return std::filesystem::is_directory(folder, error);
}

}  // namespace

const char* FileNamePart(const char* path) {
    const char* name = HasDrivePrefix(path) ? path + 2 : path;
    for (const char* c = name; *c != '\0'; ++c) {
        if (IsSeparator(*c)) name = c + 1;
    }
    return name;
}

const char* MakeRelativePath(const char* path, const char* contentFolder) {
    if (contentFolder == nullptr || contentFolder[0] == '\0') return path;
    size_t folderLength = std::strlen(contentFolder);
    while (folderLength > 0 && IsSeparator(contentFolder[folderLength - 1])) --folderLength;

    // Prefix only, compared with either separator standing for the other, and followed by
    // a separator, so that "/u/content" matches neither "/bak/u/content/x" nor "/u/content2/x".
    for (size_t i = 0; i < folderLength; ++i) {
        const char a = path[i], b = contentFolder[i];
        if (a == '\0') return path;
        if (a != b && !(IsSeparator(a) && IsSeparator(b))) return path;
    }
    // With the folder "/u/content/" the trimmed length is 10; "/u/content/a.lwo" has a separator
    // at index 10 and yields "a.lwo". The path "/u/content" has its terminator there and is
    // returned whole.
    if (!IsSeparator(path[folderLength])) return path;
    const char* rest = path + folderLength;
    while (IsSeparator(*rest)) ++rest;
    return *rest == '\0' ? path : rest;
}

bool MakeAbsolutePath(String& path, const char* contentFolder) {
    if (contentFolder == nullptr) return true;
    if (path.IsEmpty() || HasDrivePrefix(path.Text())) return false;
    std::vector<std::string> parts;
    if (!IsAbsolute(path.Text())) {
        if (!IsUsableFolder(contentFolder)) return false;
        AppendComponents(contentFolder, parts);
    }
    AppendComponents(path.Text(), parts);

    std::string resolved;
    for (const std::string& part : parts) {
        resolved.push_back('/');
        resolved += part;
    }
    // Paths such as "/" or "/a/.." leave no components, yet the root still needs its separator.
    if (resolved.empty()) resolved.push_back('/');
    if (resolved.size() > kMaxPathLength) return false;
    path = resolved.c_str();
    return true;
}
