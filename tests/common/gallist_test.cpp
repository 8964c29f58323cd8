#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "common/GalList.h"

namespace {

std::vector<std::string> Strings(const GalList& list) {
    std::vector<std::string> out;
    for (int i = 0; i < GalListCount(&list); ++i) out.emplace_back(GalListStr(&list, i));
    return out;
}

class GalListTest : public ::testing::Test {
protected:
    void SetUp() override { GalListInit(&list); }
    void TearDown() override { GalListFree(&list); }
    GalList list;
};

TEST_F(GalListTest, InitialisedListIsEmpty) {
    EXPECT_EQ(list.count, 0);
    EXPECT_EQ(list.capacity, 0);
    EXPECT_EQ(list.keyPosition, 1);
    EXPECT_EQ(list.order, 'a');
    EXPECT_EQ(list.items, nullptr);
    EXPECT_EQ(GalListItem(&list, 0), nullptr);
}

TEST_F(GalListTest, AddCopiesAndGrowsByDoubling) {
    char text[8] = "abc";
    EXPECT_EQ(GalListAddStr(&list, text), 0);
    std::strcpy(text, "xyz");  // the list holds its own copy
    EXPECT_STREQ(GalListStr(&list, 0), "abc");
    EXPECT_EQ(list.capacity, 50);
    for (int i = 1; i < 51; ++i) GalListAddStr(&list, std::to_string(i).c_str());
    EXPECT_EQ(GalListCount(&list), 51);
    EXPECT_EQ(list.capacity, 100);
    EXPECT_STREQ(GalListStr(&list, 50), "50");
    EXPECT_EQ(GalListItem(&list, 51), nullptr);
    EXPECT_EQ(GalListItem(&list, -1), nullptr);

    EXPECT_EQ(GalListAdd(&list, nullptr, 4), 1);
    EXPECT_EQ(GalListCount(&list), 51);

    // The array doubles: a large list is copied a few times as it grows,
    // not once every 50 items (which made a list of n lines copy about
    // n^2 / 100 pointers), and never holds more than twice its items.
    std::vector<int> capacities{list.capacity};
    for (int i = 51; i < 100000; ++i) {
        GalListAddStr(&list, "x");
        if (list.capacity != capacities.back()) capacities.push_back(list.capacity);
    }
    EXPECT_EQ(GalListCount(&list), 100000);
    EXPECT_EQ(capacities, (std::vector<int>{100, 200, 400, 800, 1600, 3200, 6400, 12800, 25600, 51200, 102400}));
    EXPECT_STREQ(GalListStr(&list, 99999), "x");
    EXPECT_STREQ(GalListStr(&list, 50), "50");
}

TEST_F(GalListTest, DeleteMovesLaterItemsDown) {
    for (const char* s : {"a", "b", "c", "d"}) GalListAddStr(&list, s);
    EXPECT_EQ(GalListDelete(&list, 1), 0);
    EXPECT_EQ(Strings(list), (std::vector<std::string>{"a", "c", "d"}));
    EXPECT_EQ(GalListDelete(&list, 2), 0);  // the last item
    EXPECT_EQ(Strings(list), (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(GalListDelete(&list, 2), 1);  // index == count
    EXPECT_EQ(GalListDelete(&list, -1), 1);
    EXPECT_EQ(Strings(list), (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(list.capacity, 50);  // never shrinks
}

TEST_F(GalListTest, FreeResetsKeyAndOrder) {
    GalListInitEx(&list, 5, "d");
    GalListAddStr(&list, "x");
    GalListFree(&list);
    EXPECT_EQ(list.count, 0);
    EXPECT_EQ(list.keyPosition, 1);
    EXPECT_EQ(list.order, 'a');
    EXPECT_EQ(list.items, nullptr);
    GalListAddStr(&list, "again");  // usable after a free
    EXPECT_STREQ(GalListStr(&list, 0), "again");
}

struct Rec {
    char tag[4];
    char key[12];
};

TEST_F(GalListTest, SortsByKeyPositionAndOrder) {
    GalListInitEx(&list, 5, 'a');
    const Rec recs[] = {{"1", "delta"}, {"2", "alpha"}, {"3", "charlie"}, {"4", "bravo"}};
    for (const Rec& r : recs) GalListAddRecord(&list, r);
    GalListSort(&list);
    std::string tags;
    for (int i = 0; i < GalListCount(&list); ++i) tags += static_cast<Rec*>(GalListItem(&list, i))->tag;
    EXPECT_EQ(tags, "2431");

    GalListSetOrder(&list, 'd');
    GalListSort(&list);
    tags.clear();
    for (int i = 0; i < GalListCount(&list); ++i) tags += static_cast<Rec*>(GalListItem(&list, i))->tag;
    EXPECT_EQ(tags, "1342");
}

TEST_F(GalListTest, SortComparesUnsignedBytesAndStopsAtShortItems) {
    // Byte 233 sorts after "z"; a prefix sorts before the longer text; two
    // items that agree in their first 80 bytes keep their order.
    std::string longA(90, 'm');
    std::string longB(90, 'm');
    longA[85] = 'z';
    longB[85] = 'a';
    for (const std::string& s :
         {std::string("\xe9t\xe9"), std::string("zz"), std::string("ab"), longA, std::string("a"), longB})
        GalListAddStr(&list, s.c_str());
    // A key without its terminator stops at the end of the item.
    GalListAdd(&list, "abc", 2);
    void* unterminated = GalListItem(&list, GalListCount(&list) - 1);
    GalListSort(&list);
    ASSERT_EQ(GalListItem(&list, 1), unterminated);  // "ab" sorts before "ab\0"
    GalListDelete(&list, 1);
    std::vector<std::string> got = Strings(list);
    EXPECT_EQ(got, (std::vector<std::string>{"a", "ab", longA, longB, "zz", "\xe9t\xe9"}));
}

TEST_F(GalListTest, KeyPositionBeyondShortItems) {
    GalListInitEx(&list, 10, 'a');
    GalListAddStr(&list, "bb");
    GalListAddStr(&list, "123456789b");
    GalListAddStr(&list, "123456789a");
    GalListSort(&list);
    EXPECT_EQ(Strings(list), (std::vector<std::string>{"bb", "123456789a", "123456789b"}));
}

TEST(GalListDeathTest, OutOfMemoryEndsTheProgramWithFailure) {
    EXPECT_EXIT(GalItemAlloc(-1), ::testing::ExitedWithCode(1), "");
    // A list as full as its count can count: one more item has no place.
    GalList full{INT32_MAX, INT32_MAX, 1, 'a', nullptr};
    EXPECT_EXIT(GalListAlloc(&full), ::testing::ExitedWithCode(1), "");
}

}  // namespace
