/*
 * Shows the release step's links through a single row object, which BuildRows makes once and
 * BindItem then points at the links, or at null when no item is edited.
 */
#include "project/RecyclerSheet.h"

#include "document/AffectedGroupsRow.h"
#include "project/ItemSheets.h"
#include "project/Recycler.h"

RecyclerSheet::RecyclerSheet(Control* parent) : PropertySheet(parent) { TitleItemSheet(*this, "Recycler"); }

void RecyclerSheet::BuildRows() {
    if (RootRow()) return;
    affected = &AddRow<AffectedGroupsRow>(MakeRootRow(), "Affected Particle Groups");
}

void RecyclerSheet::BindItem(PropertyGroup* item) {
    PropertySheet::BindItem(item);
    if (RootRow() == nullptr) return;  // never shown: no rows to unbind
    affected->Bind(EditedItem() ? Recycler::ReleaseLinks() : nullptr);
    PlaceTopRows();
}

// Links are matched by address, so an equal copy of a link is not found; 0 means that the value
// has no row here.
int32_t RecyclerSheet::RowOfField(PropertyGroup* /*item*/, const void* value) {
    const GroupLinkList* links = Recycler::ReleaseLinks();
    if (links == nullptr) return 0;
    for (const std::unique_ptr<GroupLink>& link : *links)
        if (link.get() == value) return 1;
    return 0;
}
