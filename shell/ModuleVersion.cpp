/*
 * Supplies the fixed version texts and keeps the highest interface version reported until it is
 * reset.
 */
#include "shell/ModuleVersion.h"

#include <algorithm>
#include <string>

namespace {

int32_t highestInterfaceVersion = 0;

}  // namespace

const char* VersionText() { return "2.3 (Apr 30 1999)"; }

const char* WindowTitle() {
    static const std::string kTitle = std::string("Zandrel ") + VersionText();
    return kTitle.c_str();
}

// Taking the maximum means a later, lower report changes nothing: 3, then 5, then 4 leaves 5.
void NoteInterfaceVersion(int32_t version) { highestInterfaceVersion = std::max(highestInterfaceVersion, version); }

int32_t HighestInterfaceVersion() { return highestInterfaceVersion; }

void ForgetInterfaceVersion() { highestInterfaceVersion = 0; }
