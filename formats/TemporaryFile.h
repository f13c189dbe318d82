#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The temporary files through which a file is replaced: written beside it, then renamed over
// it. Each is named ".<file's name>.<six random characters>.tmp", hidden and unique.

// Creates a new temporary for target with the permission bits mode (less the umask): with
// O_CREAT | O_EXCL | O_NOFOLLOW, so that no file or link planted under that name is ever
// written through. The file is locked (flock) for as long as the descriptor is open, which
// tells RemoveAbandonedTemporaries that its writer is alive. The descriptor, with the name
// in path, or -1 with errno set.
[[nodiscard]] int CreateTemporaryBeside(const std::string& target, uint32_t mode, std::string& path);

// Deletes the temporaries of target that no writer holds any more: those of a writer that
// was killed before it could rename or remove its file.
void RemoveAbandonedTemporaries(const std::string& target);

// True when name (without folder) is one of target's temporary names.
[[nodiscard]] bool IsTemporaryName(const std::string& target, std::string_view name);
