// GalList: a growable list of separately allocated copies of records.
// Functions return 0 for success and 1 for failure unless noted.
#pragma once

#include <cstdint>
#include <type_traits>

// A list of separately allocated copies of records. Must be initialised with
// GalListInit/GalListInitEx before use and freed with GalListFree.
struct GalList {
    int32_t capacity;  // item slots allocated (50 at first, then doubled when full)
    int32_t count;  // number of items
    int32_t keyPosition;  // 1-based byte position of the sort key in an item
    int32_t order;  // 'a' ascending or 'd' descending
    void** items;  // one pointer per item
};

int GalListInitEx(GalList* list, int keyPosition, char order);
int GalListInitEx(GalList* list, int keyPosition, const char* order);
int GalListInit(GalList* list);
// Frees every item and the array and initialises the list again.
int GalListFree(GalList* list);
// Appends a copy of size bytes of data; 1 (nothing added) when data is null.
int GalListAdd(GalList* list, const void* data, int size);
int GalListAddStr(GalList* list, const char* s);
// Appends a copy of a whole record. The list copies and frees items as raw
// bytes, so only a record whose bytes are its whole value may go in: no
// owning members (std::string, containers), no virtual functions, and not a
// pointer (that would store the address, not the record).
template <typename Record>
int GalListAddRecord(GalList* list, const Record& record) {
    static_assert(std::is_trivially_copyable_v<Record>, "GalList stores records as bytes: trivially copyable only");
    static_assert(!std::is_pointer_v<Record>, "pass the record, not a pointer to it");
    return GalListAdd(list, &record, static_cast<int>(sizeof record));
}
// Item i (from 0), or null when i is out of range.
void* GalListItem(const GalList* list, int i);
char* GalListStr(const GalList* list, int i);
int GalListCount(const GalList* list);
// Frees item i and moves the later ones down; 1 when i is out of range.
int GalListDelete(GalList* list, int i);
void GalListSetOrder(GalList* list, char order);
void GalListSetOrder(GalList* list, const char* order);
// Sorts by the 80 bytes from the key position (unsigned bytes, never past the
// end of the shorter item); 'd' reverses. The sort is stable.
void GalListSort(GalList* list);
// Internal allocation steps of GalListAdd: grow the array when full; one item.
void GalListAlloc(GalList* list);
void* GalItemAlloc(int size);
