/*
 * Keeps the lookup and replaces all four service records together, so they come from one lookup.
 */
#include "ui/ToolkitServices.h"

void ToolkitServices::SetLookup(GlobalLookup lookup) {
    lookup_ = lookup;
    panels_ = LookupService<PanelServices>(lookup);
    system_ = LookupService<SystemCalls>(lookup);
    messages_ = LookupService<InfoMessages>(lookup);
    directories_ = LookupService<DirectoryInfo>(lookup);
}
