/*
 * Keeps one plain bool, false at load, set until someone clears it.
 */
#include "project/AbortFlag.h"

namespace {
bool abortRequested = false;
}  // namespace

void RequestAbort() { abortRequested = true; }

void ClearAbort() { abortRequested = false; }

bool AbortRequested() { return abortRequested; }
