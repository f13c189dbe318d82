#include "document/AffectedGroupsRow.h"

#include "document/ParameterRow.h"
#include "document/PropertyGroup.h"
#include "document/PropertySheet.h"
#include "document/TreeDocument.h"
#include "engine/ParticleBuffer.h"

namespace {

constexpr const char* kGroupFolderType = "ParticleGroup";

}  // namespace

// Taking a row out of the tree takes it out of the grid too while this row is expanded.
void AffectedGroupsRow::DeleteLinkRows() {
    while (PropertyRow* child = FirstChildRow()) {
        child->DetachChild();
        delete child;
    }
}

void AffectedGroupsRow::Bind(const GroupLinkList* links) {
    DeleteLinkRows();
    if (links == nullptr) return;
    const PropertyGroup* folder = GroupFolder();
    if (folder == nullptr) return;
    for (const std::unique_ptr<GroupLink>& link : *links) {
        auto* row = new ParameterRow(Sheet(), ValueDisplay::OnOff);
        row->CreateEditor();
        AttachChild(row);
        row->Bind(link.get());
        row->SetLabel(GroupName(*folder, *link));
    }
}

PropertyGroup* AffectedGroupsRow::GroupFolder() const {
    const auto* sheet = dynamic_cast<const PropertySheet*>(Sheet());
    TreeDocument* document = sheet ? sheet->Document() : nullptr;
    PropertyGroup* root = document ? document->Root() : nullptr;
    return root ? root->FindGroupByType(kGroupFolderType) : nullptr;
}

// The folder's children are particle groups: each is the buffer its links point at.
const char* AffectedGroupsRow::GroupName(const PropertyGroup& folder, const GroupLink& link) {
    for (const PropertyGroup* child = folder.FirstChildGroup(); child; child = child->NextSiblingGroup())
        if (dynamic_cast<const ParticleBuffer*>(child) == link.group) return child->Name().Text();
    return "";
}
