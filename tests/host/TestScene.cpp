/*
 * Answers the platform's item and object calls from a plain list; the table functions carry no
 * object, so each reaches its scene through Active().
 */
#include "tests/host/TestScene.h"

// info_ points into fileName_, which is therefore declared, and so initialised, before it.
TestScene::TestScene(std::string fileName, std::vector<Item> items)
    : fileName_(std::move(fileName)), items_(std::move(items)), info_{"Test Scene", fileName_.c_str(), 1, 60, 30.0} {}

const TestScene::Item* TestScene::Find(HostItemId id) const {
    for (const Item& item : items_)
        if (item.id == id) return &item;
    return nullptr;
}

HostItemId TestScene::After(size_t start, ItemType type, HostItemId parent) const {
    // The parent counts for bones only; other types match whatever parent is passed.
    for (size_t i = start; i < items_.size(); ++i)
        if (items_[i].type == type && (type != ItemType::Bone || items_[i].parent == parent)) return items_[i].id;
    return 0;
}

HostItemId TestScene::First(ItemType type, HostItemId parent) { return Active()->After(0, type, parent); }

HostItemId TestScene::Next(HostItemId id) {
    const Item* item = Active()->Find(id);
    if (item == nullptr) return 0;
    // The item's offset in the list plus one is where the search resumes, with the same type and
    // parent.
    return Active()->After(static_cast<size_t>(item - Active()->items_.data()) + 1, item->type, item->parent);
}

const char* TestScene::Name(HostItemId id) {
    const Item* item = Active()->Find(id);
    return item ? item->name.c_str() : nullptr;
}

void TestScene::Param(HostItemId id, ItemParam code, double time, double out[3]) {
    out[0] = out[1] = out[2] = 0.0;
    if (Active()->Find(id) && code == ItemParam::Position) {
        out[0] = id;
        out[2] = time;
    }
}

const char* TestScene::FileName(HostItemId id) {
    const Item* item = Active()->Find(id);
    return item && item->type == ItemType::Object ? item->file.c_str() : nullptr;
}
