/*
 * Returns the active service's content directory, or null for any other kind.
 */
#include "host/DirectoryService.h"

#include <cstring>

const char* DirectoryService::Directory(const char* kind) {
    if (Active() == nullptr || kind == nullptr || std::strcmp(kind, kContentDirectory) != 0) return nullptr;
    return Active()->content_.c_str();
}
