#pragma once

#include <cstdint>

#include "document/ValueField.h"

class ChoiceButton;
class ItemPlacement;
class LayoutItem;
class LayoutItemRegistry;
class SceneNameList;

// A choice of a Layout item, bound to an item pointer that holds one registry reference:
// "(none)" and every name of a scene list. Choosing an entry releases the item held and
// acquires the chosen one by its host identifier.
class ItemChoiceField : public ValueField {
public:
    explicit ItemChoiceField(Control* sheet);

    int32_t Handle(const Message& message) override;
    // Shows the entry of the bound item's identifier ("(none)" when the list has none);
    // enabled when bound.
    void Refresh() override;

    // "(none)" with identifier 0, then the list's entries; null leaves no entries.
    void FillList(SceneNameList* names);
    // The pointer holds one reference of the registry's, or null.
    void Bind(LayoutItem** item);
    // Or the parent of a placement, which takes over the chosen item's reference through
    // AdoptParent; the value-changed message then carries the placement's address.
    void BindPlacement(ItemPlacement* placement);
    // The registry the chosen items come from; it must outlive the field's choices.
    void SetRegistry(LayoutItemRegistry* registry) { registry_ = registry; }

    ChoiceButton& Button() const { return *button_; }
    int32_t CurrentIndex() const { return current_; }

private:
    void OnChosen();

    ChoiceButton* button_;  // a child: the control tree owns it
    LayoutItem* BoundItem() const;
    // One registry reference to the item of that host identifier; null for 0.
    LayoutItem* Acquire(int32_t id) const;

    LayoutItem** bound_ = nullptr;
    ItemPlacement* placement_ = nullptr;
    LayoutItemRegistry* registry_ = nullptr;
    int32_t current_ = -1;
};
