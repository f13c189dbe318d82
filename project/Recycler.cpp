/*
 * Writes and reads the release step's links as one "Affected" block, fetching them from the
 * current Simulation at each call and using an empty local list when there is none, so that the
 * block has its place in the file either way.
 */
#include "project/Recycler.h"

#include "engine/CurrentSimulation.h"
#include "engine/Simulation.h"
#include "formats/ProjectFileStream.h"
#include "project/SharedItemBlocks.h"

Recycler::Recycler() {
    SetName("Recycler");
    // Removes the entries that the ProjectItem constructor has already added.
    ClearCommands();
    SetHasOnOff(true);
}

Recycler::Recycler(const Recycler& other) : ProjectItem(other) { SetHasOnOff(true); }

bool Recycler::HandleKey(int32_t /*key*/, TreeDocument& /*listener*/) { return false; }

// The pointer leads to the step's own list, not to a copy, so a change made through it reaches the
// Simulation directly.
GroupLinkList* Recycler::ReleaseLinks() {
    Simulation* simulation = CurrentSimulation();
    return simulation != nullptr ? &simulation->ReleaseStep().links : nullptr;
}

int Recycler::WriteProject(ProjectFileStream& stream) {
    const GroupLinkList none;
    const GroupLinkList* links = ReleaseLinks();
    const int code = stream.WriteKey("Affected");
    if (code != kStreamOk) return code;
    return WriteAffectedGroups(stream, links != nullptr ? *links : none);
}

// Without a Simulation the block is still read, into no links.
bool Recycler::ReadProject(ProjectFileStream& stream, const String& keyword) {
    if (ProjectItem::ReadProject(stream, keyword)) return true;
    if (keyword != "Affected") return false;
    GroupLinkList none;
    GroupLinkList* links = ReleaseLinks();
    ReadAffectedGroups(stream, links != nullptr ? *links : none, CurrentSimulation());
    return true;
}

std::unique_ptr<ProjectItem> Recycler::Clone() const { return std::make_unique<Recycler>(*this); }
