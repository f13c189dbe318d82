#pragma once

#include <cstddef>

#include "foundation/String.h"

// Paths in project files. Files that lie under the content folder (the host's content
// directory, the root of the scene's objects, images and effect files) are stored relative
// to it, so that a project moves with its content; every other path is stored as it is.
//
// Separators: the project files written on Windows hold '\' and ours hold '/'; both are
// taken as separators everywhere here. A leading '/' or '\' makes a path absolute; a drive
// prefix ("C:") marks a Windows path that has no meaning on this system.
//
// All three work on the text alone: none of them changes the process's current directory.

// Longest path, in characters, that MakeAbsolutePath produces.
constexpr size_t kMaxPathLength = 255;

// The part of path after its last separator or its drive prefix; the whole path when it
// has neither. Points into path.
const char* FileNamePart(const char* path);

// The part of path after the content folder when path lies under it: the folder must be a
// prefix of path (case-sensitive) that ends on a component boundary. Otherwise, or when
// nothing would be left, path itself. Points into path.
const char* MakeRelativePath(const char* path, const char* contentFolder);

// Resolves path against the content folder into an absolute path, in place: a relative
// path is joined to the folder, "." and ".." are resolved on the text, and components are
// joined with '/'. A null folder leaves path unchanged (true). False, with path unchanged,
// when the folder is needed but cannot be used (empty, not absolute, not an existing
// directory), when path is empty or carries a drive prefix, or when the result would be
// longer than kMaxPathLength.
bool MakeAbsolutePath(String& path, const char* contentFolder);
