#pragma once

#include <cstdint>

#include "formats/ObjectFileOutput.h"

// Objects whose points stand for particles, all at the origin for the companion playback
// plug-in to move: a one-point polygon per particle, or a two-point line per particle.
// Each object is FORM "LWOB" with "PNTS", "SRFS", "POLS" and "SURF" (the surface template
// and, when a shader is named, its sub-chunks). Polygons name points with 16 bits, so
// large counts are split into parts "<base>_<n>.lwo", numbered from 1, each with its
// particle object file "<base>_<n>.zdo" (FORM "ZDOM": V2PT, VFLG, P2PT) that maps its
// points and polygons to particles.
//
// Every file written adds "Created <path>", every file that fails "Could not create
// <path>" and the writer stops after that part. A zero count or a missing base path or
// surface name adds "Error: Insufficient parameters.". kObjectWriteOk or
// kObjectWriteFailed; files written before a failure stay.

// Parts of up to 65535 particles; a count that fits one part writes only "<base>.lwo",
// whose point k is particle k.
int WritePointObject(uint32_t particleCount, const char* basePath, const char* surfaceName, const char* shaderName,
                     ObjectMessages& messages);

// Parts of up to 32767 particles, always numbered; the two points of particle k are
// points 2k and 2k + 1 of its part, flagged 0 and 1.
int WriteSegmentObject(uint32_t particleCount, const char* basePath, const char* surfaceName, const char* shaderName,
                       ObjectMessages& messages);
