/*
 * Counts the live TimeChangeScope objects; the document is idle when none remain.
 */
#include "project/DocumentIdle.h"

namespace {
int32_t timeChangeDepth = 0;
}  // namespace

bool DocumentIdle() { return timeChangeDepth == 0; }

TimeChangeScope::TimeChangeScope() { ++timeChangeDepth; }

TimeChangeScope::~TimeChangeScope() { --timeChangeDepth; }
