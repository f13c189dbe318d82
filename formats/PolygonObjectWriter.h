#pragma once

#include <cstdint>

#include "formats/ObjectFileOutput.h"

// An object whose polygons stand for particles: polygon k of the source object (counting
// polygons that are not details) is particle k. Writes three files:
// - "<base>.lwo": the source's chunks in order, its surfaces with the shader sub-chunks
//   appended, and its geometry rewritten so that no point is shared: every vertex of every
//   polygon, its detail polygons' included, becomes a point of its own, and a polygon's
//   points (its details' after its own) are consecutive;
// - "<base>.zdo" (FORM "ZDOM"): V2PT (each point's particle), P2PT and VFLG (for each
//   polygon of the object, its particle and a zero flag), PGOS (for each point, the source
//   position of its particle's first vertex);
// - "<base>SS.lwo", the emitter source: one point per particle at its first vertex, each
//   in a one-point polygon, with no surface chunks.
//
// Reports "Created <path>" for the first two, "Created Emitter Source Object <path>" for
// the third; "Could not access Polygon Source Object <source>" when the source cannot be
// read (or is malformed) or "<base>.lwo" cannot be created; "Could not create <path>"
// (or "Could not create Emitter Source Object <path>") when a file fails; "The particle
// object will only support 65535 of the <n> points required." when the new points would
// not fit 16-bit indices, and "Could not create <path> over the Polygon Source Object"
// when an output is the source itself: both refuse before anything is written. A zero
// particle count or a missing base path or surface name adds "Error: Insufficient
// parameters.". kObjectWriteOk or kObjectWriteFailed; files written before a failure stay.
int WritePolygonObject(uint32_t particleCount, const char* basePath, const char* surfaceName, const char* shaderName,
                       const char* sourcePath, ObjectMessages& messages);
