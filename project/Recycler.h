#pragma once

#include <cstdint>
#include <memory>

#include "engine/GroupLink.h"
#include "project/ProjectItem.h"

// The item through which the animator decides which particle groups get their killed
// particles back for reuse. It has no data of its own: it edits and saves the weights of the
// current Simulation's release step, one link per particle group. A group whose weight is 0
// keeps its killed records, and its emitters run out once every record has been used.
//
// A project has exactly one: its menu is empty, and it ignores the keys that clone and delete
// other items, since a second one would only edit the same links and a deleted one would take
// the weights out of the project file.
class Recycler : public ProjectItem {
public:
    // Named "Recycler", with the on/off mark and no commands.
    Recycler();
    // The item copy ("<name> (copy)", with "Clone" and "Delete"), with the on/off mark.
    Recycler(const Recycler& other);

    const char* TypeName() const override { return "Recycler"; }
    // Neither clones nor deletes: false for every key.
    bool HandleKey(int32_t key, TreeDocument& listener) override;
    // Affected, the release step's links (none without a current Simulation).
    int WriteProject(ProjectFileStream& stream) override;
    bool ReadProject(ProjectFileStream& stream, const String& keyword) override;
    std::unique_ptr<ProjectItem> Clone() const override;

    // The links of the current Simulation's release step, or null without one.
    static GroupLinkList* ReleaseLinks();
};
