#pragma once

#include <concepts>
#include <cstdint>

#include "foundation/String.h"

// A doubly linked list of item pointers with one built-in cursor, and its variants
// (NamedList, IdNameList, RefCountedList, OrderedList). Lists own their nodes, never
// their items.
//
// The cursor is shared state: every insertion leaves it on the new node and every lookup
// moves it, so two walks over one list cannot be nested. The usual walk is
//     for (T* item = list.First(); item; item = list.Next()) ...

struct ListNode {
    ListNode* next;
    ListNode* prev;
    void* item;
};

// The untyped core that every typed list shares.
class ListCore {
public:
    ListCore() = default;
    ListCore(const ListCore&) = delete;
    ListCore& operator=(const ListCore&) = delete;

    int32_t Count() const { return count_; }
    bool IsEmpty() const { return count_ == 0; }
    ListNode* CursorNode() const { return cursor_; }

protected:
    ~ListCore() { ClearNodes(); }

    ListNode* PrependNode(void* item);
    ListNode* AppendNode(void* item);
    ListNode* InsertNodeBeforeCursor(void* item);
    void* CurrentItem() const { return cursor_ ? cursor_->item : nullptr; }
    void* StepForward();
    void* StepBackward();
    void* Restart();
    void* RestartFromTail();
    void* ItemAt(int32_t index);
    int32_t IndexOfItem(const void* item);
    void* UnlinkCursor();
    void ClearNodes();

private:
    int32_t count_ = 0;
    ListNode* head_ = nullptr;
    ListNode* tail_ = nullptr;
    ListNode* cursor_ = nullptr;
};

template <class T>
class PointerList : protected ListCore {
public:
    using ListCore::Count;
    using ListCore::CursorNode;
    using ListCore::IsEmpty;

    PointerList() = default;
    virtual ~PointerList() = default;

    // New node at the head or tail; the cursor moves to it.
    ListNode* Prepend(T* item) { return PrependNode(item); }
    ListNode* Append(T* item) { return AppendNode(item); }
    // Before the cursor; at the head when the cursor is null or on the head.
    virtual ListNode* InsertBeforeCursor(T* item) { return InsertNodeBeforeCursor(item); }

    T* Current() const { return static_cast<T*>(CurrentItem()); }
    // First/Last restart the cursor at the head or tail; Next/Prev move it one node
    // (a null cursor stays null). Each returns the item at the new cursor, or null.
    T* First() { return static_cast<T*>(Restart()); }
    T* Next() { return static_cast<T*>(StepForward()); }
    T* Last() { return static_cast<T*>(RestartFromTail()); }
    T* Prev() { return static_cast<T*>(StepBackward()); }
    // Zero-based; out of range gives null and leaves the cursor alone.
    T* At(int32_t index) { return static_cast<T*>(ItemAt(index)); }
    // Index of the first node holding item, with the cursor on it; -1 (cursor kept) when absent.
    int32_t IndexOf(const T* item) { return IndexOfItem(item); }
    // Frees the cursor node; the cursor moves to the following node, or the preceding one
    // at the tail. Returns the removed item, null when there is no cursor.
    T* RemoveCurrent() { return static_cast<T*>(UnlinkCursor()); }
    // Frees every node; the items are untouched.
    virtual void Clear() { ClearNodes(); }
};

template <class T>
concept HasName = requires(const T& entry) {
    { entry.name } -> std::convertible_to<const String&>;
};

// Entries that carry a `name`; lookups walk from the head and leave the cursor on the
// match, or null at the end.
template <HasName T>
class NamedList : public PointerList<T> {
public:
    T* FindByName(const String& name) {
        return FindFirst([&](const T& entry) { return entry.name.Equals(name); });
    }
    T* FindByName(const char* name) { return FindByName(String(name)); }
    T* FindByNameNoCase(const String& name) {
        return FindFirst([&](const T& entry) { return entry.name.CompareNoCase(name.Text()) == 0; });
    }
    T* FindByNameNoCase(const char* name) { return FindByNameNoCase(String(name)); }

private:
    template <class Match>
    T* FindFirst(Match match) {
        for (T* entry = this->First(); entry; entry = this->Next())
            if (match(*entry)) return entry;
        return nullptr;
    }
};

template <class T>
concept HasIdAndName = HasName<T> && requires(const T& entry) {
    { entry.id } -> std::convertible_to<int32_t>;
};

// Entries that carry an integer `id` and a `name`; found by either.
template <HasIdAndName T>
class IdNameList : public PointerList<T> {
public:
    T* FindById(int32_t id) {
        for (T* entry = this->First(); entry; entry = this->Next())
            if (entry->id == id) return entry;
        return nullptr;
    }
    T* FindByName(const String& name) {
        for (T* entry = this->First(); entry; entry = this->Next())
            if (entry->name.Equals(name)) return entry;
        return nullptr;
    }
};

// Base of reference-counted per-file cache entries: shared by name, freed by whoever
// releases the last reference.
class CachedFileEntry {
public:
    virtual ~CachedFileEntry() = default;
    int32_t refCount = 0;
};

template <class T>
    requires std::derived_from<T, CachedFileEntry>
class RefCountedList : public PointerList<T> {
public:
    // Counts up; appends the entry when it is not yet listed. The cursor ends on it.
    void Add(T* entry) {
        ++entry->refCount;
        if (this->IndexOf(entry) < 0) this->Append(entry);
    }
    // Counts up; inserts the entry before the cursor when it is not yet listed. Returns
    // the entry's node, new or existing; the cursor ends on it.
    virtual ListNode* AddBeforeCursor(T* entry) {
        ++entry->refCount;
        if (this->IndexOf(entry) >= 0) return this->CursorNode();
        return this->InsertBeforeCursor(entry);
    }
    // Counts the entry at the cursor down; below 1 it is unlisted (not deleted: the caller
    // deletes it). Returns the entry, or null when there is no cursor.
    T* ReleaseCurrent() {
        T* entry = this->Current();
        if (entry == nullptr) return nullptr;
        if (--entry->refCount < 1) this->RemoveCurrent();
        return entry;
    }
    // Every listed entry's count becomes 0; the entries are not deleted.
    void Clear() override {
        for (T* entry = this->First(); entry; entry = this->Next()) entry->refCount = 0;
        PointerList<T>::Clear();
    }
};

template <class T>
concept HasOrderKey = requires(const T& entry) {
    { entry.order } -> std::convertible_to<int8_t>;
};

// Entries kept from the largest signed 8-bit `order` key to the smallest; equal keys
// keep their insertion order.
template <HasOrderKey T>
class OrderedList : public PointerList<T> {
public:
    virtual ListNode* InsertByOrder(T* entry) {
        for (T* other = this->First(); other; other = this->Next())
            if (static_cast<int8_t>(other->order) < static_cast<int8_t>(entry->order))
                return this->InsertBeforeCursor(entry);
        return this->Append(entry);
    }
};
