#include "shell/ModuleVersion.h"

#include <algorithm>

namespace {

int32_t highestInterfaceVersion = 0;

}  // namespace

const char* VersionText() { return "2.3 (Apr 30 1999)"; }

void NoteInterfaceVersion(int32_t version) { highestInterfaceVersion = std::max(highestInterfaceVersion, version); }

int32_t HighestInterfaceVersion() { return highestInterfaceVersion; }

void ForgetInterfaceVersion() { highestInterfaceVersion = 0; }
