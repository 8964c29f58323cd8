// Memory for large arrays that are filled once and read many times, such as
// the text and nodes of a long report: mapped in whole blocks of 2 MB,
// aligned so that the system may back each block with one huge page. The
// first touch of such a block then costs one fault where 4 KB pages cost 512.
// Arrays below a threshold come from the heap as usual.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <vector>

namespace platform {

// Arrays of at least this many bytes are mapped in blocks.
inline constexpr std::size_t kLargeArrayBytes = std::size_t{512} << 10;

// At least bytes of zeroed memory, aligned to 2 MB; throws std::bad_alloc.
void* MapLargeBlocks(std::size_t bytes);
// Frees what MapLargeBlocks(bytes) gave.
void UnmapLargeBlocks(void* p, std::size_t bytes) noexcept;

// The addresses [begin, end) of the heap that ReserveHugePageHeap advised.
struct HeapSpan {
    std::uintptr_t begin = 0;
    std::uintptr_t end = 0;
};

// For the start of a program, before it starts other threads. The heap then
// serves blocks of up to 32 MB itself, where by default each block above
// 128 KB is mapped on its own and costs a fault per 4 KB page at its first
// touch (a window's backing store is some MB); and its next bytes of room are
// advised as huge pages, so that filling them costs a fault per 2 MB. The
// heap keeps what it is given back up to 64 MB, as it does by itself once a
// mapped block of 32 MB has been freed. Returns the span advised, or an empty
// one where the heap is not the system's (a sanitizer's) or the advice failed.
HeapSpan ReserveHugePageHeap(std::size_t bytes);

template <typename T>
struct LargeArrayAllocator {
    using value_type = T;
    LargeArrayAllocator() = default;
    template <typename U>
    LargeArrayAllocator(const LargeArrayAllocator<U>&) noexcept {}

    T* allocate(std::size_t n) {
        if (n > static_cast<std::size_t>(-1) / sizeof(T)) throw std::bad_array_new_length();
        if (n * sizeof(T) < kLargeArrayBytes) return std::allocator<T>().allocate(n);
        return static_cast<T*>(MapLargeBlocks(n * sizeof(T)));
    }
    void deallocate(T* p, std::size_t n) noexcept {
        if (n * sizeof(T) < kLargeArrayBytes)
            std::allocator<T>().deallocate(p, n);
        else
            UnmapLargeBlocks(p, n * sizeof(T));
    }
    template <typename U>
    bool operator==(const LargeArrayAllocator<U>&) const noexcept {
        return true;
    }
};

template <typename T>
using LargeVector = std::vector<T, LargeArrayAllocator<T>>;
using LargeString = std::basic_string<char, std::char_traits<char>, LargeArrayAllocator<char>>;

}  // namespace platform
