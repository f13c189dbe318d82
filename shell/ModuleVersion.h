#pragma once

#include <cstdint>

// What the module knows of its own version and of the host that loaded it.

// "2.3 (Apr 30 1999)": the release and its date, as window titles show it.
const char* VersionText();
// "Zandrel " and the version text: the title of the main window and of the about box. The
// host may keep a title it is given, so the text lives as long as the module.
const char* WindowTitle();

// Every server activation reports the host's interface version; the highest one reported
// since the module was loaded is kept. 0 before the first activation.
void NoteInterfaceVersion(int32_t version);
int32_t HighestInterfaceVersion();
// The module is being unloaded: the next load starts with no version reported.
void ForgetInterfaceVersion();
