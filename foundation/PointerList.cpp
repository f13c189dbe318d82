/*
 * The linking, walking and unlinking behind the typed lists. Each change keeps head_, tail_,
 * count_ and both directions of the links in step; head_ and tail_ are null together when the list
 * is empty. Insertions, successful lookups and removals also move the one cursor, which decides
 * where the next step, insertion or removal takes place.
 */
#include "foundation/PointerList.h"

ListNode* ListCore::PrependNode(void* item) {
    auto* node = new ListNode{head_, nullptr, item};
    if (head_) head_->prev = node;
    else tail_ = node;
    head_ = node;
    cursor_ = node;
    ++count_;
    return node;
}

ListNode* ListCore::AppendNode(void* item) {
    auto* node = new ListNode{nullptr, tail_, item};
    if (tail_) tail_->next = node;
    else head_ = node;
    tail_ = node;
    cursor_ = node;
    ++count_;
    return node;
}

ListNode* ListCore::InsertNodeBeforeCursor(void* item) {
    // Past this test the cursor has a predecessor, so cursor_->prev can be followed without a
    // check.
    if (cursor_ == nullptr || cursor_ == head_) return PrependNode(item);
    auto* node = new ListNode{cursor_, cursor_->prev, item};
    cursor_->prev->next = node;
    cursor_->prev = node;
    cursor_ = node;
    ++count_;
    return node;
}

void* ListCore::StepForward() {
    // Stepping off either end leaves the cursor null, and it stays so until a restart, an
    // insertion or a successful lookup.
    if (cursor_) cursor_ = cursor_->next;
    return CurrentItem();
}

void* ListCore::StepBackward() {
    if (cursor_) cursor_ = cursor_->prev;
    return CurrentItem();
}

void* ListCore::Restart() {
    cursor_ = head_;
    return CurrentItem();
}

void* ListCore::RestartFromTail() {
    cursor_ = tail_;
    return CurrentItem();
}

void* ListCore::ItemAt(int32_t index) {
    if (index < 0 || index >= count_) return nullptr;
    ListNode* node = head_;
    for (int32_t i = 0; i < index; ++i) node = node->next;
    cursor_ = node;
    return node->item;
}

int32_t ListCore::IndexOfItem(const void* item) {
    int32_t index = 0;
    for (ListNode* node = head_; node; node = node->next, ++index) {
        if (node->item == item) {
            cursor_ = node;
            return index;
        }
    }
    return -1;
}

void* ListCore::UnlinkCursor() {
    ListNode* node = cursor_;
    if (node == nullptr) return nullptr;
    if (node->next) node->next->prev = node->prev;
    else tail_ = node->prev;
    if (node->prev) node->prev->next = node->next;
    else head_ = node->next;
    // Since the cursor already stands on the following node, a walk that removes must not call
    // Next() after a removal, or it skips an item.
    cursor_ = node->next ? node->next : node->prev;
    --count_;
    void* item = node->item;
    delete node;
    return item;
}

void ListCore::ClearNodes() {
    for (ListNode* node = head_; node;) {
        ListNode* following = node->next;
        delete node;
        node = following;
    }
    head_ = tail_ = cursor_ = nullptr;
    count_ = 0;
}
