// GalList: a growable list of separately allocated copies of records.
#include "common/GalList.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

// Every item carries its size in a header just before it, so the sort never
// reads past the end of a short item.
struct alignas(std::max_align_t) ItemHeader {
    std::size_t size;
};

ItemHeader* HeaderOf(void* item) { return static_cast<ItemHeader*>(item) - 1; }
std::size_t ItemSize(void* item) { return HeaderOf(item)->size; }
void ItemFree(void* item) {
    if (item) std::free(HeaderOf(item));
}

// Out of memory: the program cannot go on and ends at once.
[[noreturn]] void OutOfMemory() { std::exit(EXIT_FAILURE); }

constexpr int kFirstCapacity = 50;  // slots of the first array; each later one doubles it
constexpr std::size_t kSortKeyBytes = 80;

}  // namespace

int GalListInitEx(GalList* list, int keyPosition, char order) {
    list->capacity = 0;
    list->count = 0;
    list->keyPosition = keyPosition;
    list->order = order;
    list->items = nullptr;
    return 0;
}

int GalListInitEx(GalList* list, int keyPosition, const char* order) {
    return GalListInitEx(list, keyPosition, order && *order ? *order : 'a');
}

int GalListInit(GalList* list) { return GalListInitEx(list, 1, 'a'); }

int GalListFree(GalList* list) {
    for (int i = 0; i < list->count; ++i) ItemFree(list->items[i]);
    std::free(list->items);
    return GalListInit(list);
}

void GalListAlloc(GalList* list) {
    if (list->count < list->capacity) return;
    // Doubled, so that a list of n items has copied its array about 2n
    // pointers in all, not n^2 / 100 (a list of a million lines grows 15
    // times, not 20,000).
    if (list->capacity == INT32_MAX) OutOfMemory();
    const int capacity = list->capacity < kFirstCapacity  ? kFirstCapacity
                         : list->capacity > INT32_MAX / 2 ? INT32_MAX
                                                          : list->capacity * 2;
    void* grown = std::realloc(list->items, sizeof(void*) * static_cast<std::size_t>(capacity));
    if (!grown) OutOfMemory();
    list->items = static_cast<void**>(grown);
    list->capacity = capacity;
}

void* GalItemAlloc(int size) {
    if (size < 0) OutOfMemory();
    void* block = std::malloc(sizeof(ItemHeader) + static_cast<std::size_t>(size));
    if (!block) OutOfMemory();
    ItemHeader* header = static_cast<ItemHeader*>(block);
    header->size = static_cast<std::size_t>(size);
    return header + 1;
}

int GalListAdd(GalList* list, const void* data, int size) {
    if (!data) return 1;
    GalListAlloc(list);
    void* item = GalItemAlloc(size);
    if (size > 0) std::memcpy(item, data, static_cast<std::size_t>(size));
    list->items[list->count++] = item;
    return 0;
}

int GalListAddStr(GalList* list, const char* s) {
    if (!s) return 1;
    return GalListAdd(list, s, static_cast<int>(std::strlen(s)) + 1);
}

void* GalListItem(const GalList* list, int i) {
    if (i < 0 || i >= list->count) return nullptr;
    return list->items[i];
}

char* GalListStr(const GalList* list, int i) { return static_cast<char*>(GalListItem(list, i)); }

int GalListCount(const GalList* list) { return list->count; }

int GalListDelete(GalList* list, int i) {
    if (i < 0 || i >= list->count) return 1;
    ItemFree(list->items[i]);
    std::memmove(list->items + i, list->items + i + 1, sizeof(void*) * static_cast<std::size_t>(list->count - i - 1));
    --list->count;
    return 0;
}

void GalListSetOrder(GalList* list, char order) { list->order = order; }

void GalListSetOrder(GalList* list, const char* order) {
    if (order && *order) list->order = *order;
}

void GalListSort(GalList* list) {
    if (list->count < 2) return;
    const std::size_t offset = list->keyPosition > 0 ? static_cast<std::size_t>(list->keyPosition - 1) : 0;
    const bool descending = list->order == 'd';
    auto keyLength = [offset](void* item) {
        std::size_t size = ItemSize(item);
        return size > offset ? std::min(size - offset, kSortKeyBytes) : std::size_t{0};
    };
    auto compare = [&](void* a, void* b) {
        std::size_t la = keyLength(a);
        std::size_t lb = keyLength(b);
        std::size_t n = std::min(la, lb);
        int r = n ? std::memcmp(static_cast<char*>(a) + offset, static_cast<char*>(b) + offset, n) : 0;
        if (r == 0) r = la < lb ? -1 : (la > lb ? 1 : 0);  // a shorter key sorts first
        return descending ? -r : r;
    };
    std::stable_sort(list->items, list->items + list->count, [&](void* a, void* b) { return compare(a, b) < 0; });
}
