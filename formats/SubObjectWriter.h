#pragma once

#include <cstdint>
#include <span>

#include "formats/ObjectFileOutput.h"
#include "foundation/String.h"

// Copies of source objects shared among the particles: of the n sources that can be used,
// particle k is a copy of source k mod n. All copies of a source lie where the source
// lies (the companion playback plug-in moves them). The copies are written in parts of as
// many copies as 16-bit point indices reach, numbered from 0 across all sources:
// "<base>_<n>.lwo" (the source's chunks in order, its points and polygons repeated once
// per copy with the indices moved on, its surfaces with the shader sub-chunks appended)
// and "<base>_<n>.zdo" (FORM "ZDOM": V2PT and P2PT, each point's and each polygon's
// particle, detail polygons taking their polygon's; VFLG, a zero per point).
//
// A source that cannot be read, is malformed or has no points adds "Could not access
// Sub-Object Source <path>", one of more than 65535 points "Sub-Object Source <path> has
// more than 65535 points"; such sources take no particles and the result is
// kObjectWriteFailed, but the usable sources are still written. Files add "Created
// <path>" or "Could not create <path>" (then the writing stops), and "Could not create
// <path> over a Sub-Object Source" refuses to replace a source. A zero count, a missing
// base path or surface name, or no sources adds "Error: Insufficient parameters.".
int WriteSubObjects(uint32_t particleCount, const char* basePath, const char* surfaceName, const char* shaderName,
                    std::span<const String> sourcePaths, ObjectMessages& messages);
