#pragma once

#include <string>
#include <string_view>

// The texts by which scene-file lines and Layout's items are paired. Names compare without
// regard to ASCII case, as Layout's do; object files compare as full paths after both sides
// went through the same normalisation, since the scene file holds a path as it was written
// (often relative, with '\' separators) and Layout gives it resolved.

// ASCII A-Z folded to a-z.
std::string FoldedName(std::string_view name);

// An object path in a comparable form: '\' and every ':' but a drive colon at index 1
// become '/', a relative path is joined to contentFolder (left relative when that is empty),
// "." and ".." components and repeated separators are resolved on the text, and the result
// is folded. Paths with a drive prefix ("C:") count as absolute.
std::string NormalisedObjectPath(std::string_view path, std::string_view contentFolder);

// The folder part of a file path ("" when it has none; "/" for a file in the root).
std::string FolderOf(std::string_view path);
