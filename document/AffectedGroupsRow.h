#pragma once

#include "document/PropertyRow.h"
#include "engine/GroupLink.h"

class ParameterRow;
class PropertyGroup;

// The particle groups a controller acts on: one on/off row per group link of the
// controller's action, labelled with the group's name, rebuilt at every bind. The rows are
// the sheet's children like every row; a rebind deletes those of the links before.
class AffectedGroupsRow : public PropertyRow {
public:
    using PropertyRow::PropertyRow;

    // The links' rows show their own values; nothing else changes here.
    void Refresh() override {}
    // Deletes the rows of the links bound before; then, for a list and a document with a
    // particle group folder, a row per link in the list's order. Null leaves no rows.
    void Bind(const GroupLinkList* links);

private:
    void DeleteLinkRows();
    // The name of the folder's child whose particles the link points at; empty for none.
    static const char* GroupName(const PropertyGroup& folder, const GroupLink& link);
    // The document's particle group folder, or null.
    PropertyGroup* GroupFolder() const;
};
