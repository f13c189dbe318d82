#pragma once

// The module-wide request to stop a long move in time: the main window's keys and the
// transport bar's scrubbing set it, and the project document clears it before it steps and
// stops stepping once it is set.
void RequestAbort();
void ClearAbort();
bool AbortRequested();
