#include "foundation/PointerList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Item {
    int value;
};

template <class List>
std::vector<int> Values(List& list) {
    std::vector<int> values;
    for (auto* item = list.First(); item; item = list.Next()) values.push_back(item->value);
    return values;
}

struct Named {
    String name;
};

struct Identified {
    int32_t id;
    String name;
};

struct Cached : CachedFileEntry {
    explicit Cached(int v) : value(v) {}
    int value;
};

struct Keyed {
    int8_t order;
    char tag;
};

}  // namespace

TEST(PointerList, InsertionsMoveTheCursorToTheNewNode) {
    Item a{1}, b{2}, c{3}, d{4};
    PointerList<Item> list;
    EXPECT_EQ(list.First(), nullptr);
    EXPECT_EQ(list.Next(), nullptr);
    EXPECT_EQ(list.CursorNode(), nullptr);

    list.InsertBeforeCursor(&b);  // empty list: becomes the head
    list.Append(&d);
    EXPECT_EQ(list.Current(), &d);
    list.InsertBeforeCursor(&c);
    EXPECT_EQ(list.Current(), &c);
    list.First();
    list.InsertBeforeCursor(&a);  // cursor on the head: prepends
    EXPECT_EQ(Values(list), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(list.Count(), 4);
    EXPECT_EQ(list.Last(), &d);
    EXPECT_EQ(list.Prev(), &c);
}

TEST(PointerList, AtAndIndexOfKeepTheCursorWhenMissing) {
    Item a{1}, b{2}, c{3}, absent{9};
    PointerList<Item> list;
    list.Append(&a);
    list.Append(&b);
    list.Append(&c);

    EXPECT_EQ(list.At(1), &b);
    EXPECT_EQ(list.Current(), &b);
    EXPECT_EQ(list.At(-1), nullptr);
    EXPECT_EQ(list.At(3), nullptr);
    EXPECT_EQ(list.Current(), &b);
    EXPECT_EQ(list.IndexOf(&c), 2);
    EXPECT_EQ(list.Current(), &c);
    EXPECT_EQ(list.IndexOf(&absent), -1);
    EXPECT_EQ(list.Current(), &c);
}

TEST(PointerList, RemoveCurrentMovesTheCursorOnOrBack) {
    Item a{1}, b{2}, c{3};
    PointerList<Item> list;
    list.Append(&a);
    list.Append(&b);
    list.Append(&c);

    list.At(1);
    EXPECT_EQ(list.RemoveCurrent(), &b);
    EXPECT_EQ(list.Current(), &c);  // the following node
    EXPECT_EQ(list.RemoveCurrent(), &c);
    EXPECT_EQ(list.Current(), &a);  // at the tail: the new tail
    EXPECT_EQ(list.Last(), &a);
    EXPECT_EQ(list.RemoveCurrent(), &a);
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.CursorNode(), nullptr);
    EXPECT_EQ(list.First(), nullptr);
    EXPECT_EQ(list.RemoveCurrent(), nullptr);

    list.Append(&a);
    list.Append(&b);
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.Last(), nullptr);
}

TEST(NamedList, FindsByExactNameOrIgnoringCase) {
    Named lower{"abc"}, upper{"ABC"};
    NamedList<Named> list;
    list.Append(&upper);
    list.Append(&lower);

    EXPECT_EQ(list.FindByName("abc"), &lower);
    EXPECT_EQ(list.Current(), &lower);
    EXPECT_EQ(list.FindByNameNoCase("abc"), &upper);
    EXPECT_EQ(list.FindByName(String("ABC")), &upper);
    EXPECT_EQ(list.FindByName("abd"), nullptr);
    EXPECT_EQ(list.CursorNode(), nullptr);
}

TEST(IdNameList, FindsByIdOrName) {
    Identified light{7, "Light"}, camera{9, "Camera"};
    IdNameList<Identified> list;
    list.Append(&light);
    list.Append(&camera);
    EXPECT_EQ(list.FindById(9), &camera);
    EXPECT_EQ(list.FindById(8), nullptr);
    EXPECT_EQ(list.FindByName(String("Light")), &light);
    EXPECT_EQ(list.FindByName(String("light")), nullptr);
}

TEST(RefCountedList, CountsReferencesAndUnlistsAtZero) {
    Cached a(1), b(2);
    RefCountedList<Cached> list;
    list.Add(&a);
    list.Add(&a);
    EXPECT_EQ(a.refCount, 2);
    EXPECT_EQ(list.Count(), 1);

    list.First();
    EXPECT_EQ(list.ReleaseCurrent(), &a);
    EXPECT_EQ(a.refCount, 1);
    EXPECT_EQ(list.Count(), 1);
    EXPECT_EQ(list.ReleaseCurrent(), &a);
    EXPECT_EQ(a.refCount, 0);
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.ReleaseCurrent(), nullptr);
}

TEST(RefCountedList, AddBeforeCursorAlwaysReturnsTheEntrysNode) {
    Cached a(1), b(2);
    RefCountedList<Cached> list;
    ListNode* nodeA = list.AddBeforeCursor(&a);
    ASSERT_NE(nodeA, nullptr);
    EXPECT_EQ(nodeA->item, &a);
    ListNode* nodeB = list.AddBeforeCursor(&b);  // before a
    EXPECT_EQ(Values(list), (std::vector<int>{2, 1}));
    EXPECT_EQ(list.AddBeforeCursor(&a), nodeA);  // listed: its own node, cursor on it
    EXPECT_EQ(list.Current(), &a);
    EXPECT_EQ(a.refCount, 2);
    EXPECT_NE(nodeB, nodeA);

    list.Clear();
    EXPECT_EQ(a.refCount, 0);
    EXPECT_EQ(b.refCount, 0);
    EXPECT_EQ(list.Count(), 0);
}

TEST(OrderedList, KeepsDescendingSignedKeysInInsertionOrder) {
    Keyed a{5, 'a'}, b{7, 'b'}, c{5, 'c'}, d{-1, 'd'}, e{7, 'e'}, f{-128, 'f'}, g{127, 'g'};
    OrderedList<Keyed> list;
    for (Keyed* k : {&a, &b, &c, &d, &e, &f, &g}) list.InsertByOrder(k);
    std::string order;
    for (Keyed* k = list.First(); k; k = list.Next()) order += k->tag;
    EXPECT_EQ(order, "gbeacdf");
}
