// Memory for large arrays that are filled once and read many times, such as
// the text and nodes of a long report: mapped in whole blocks of 2 MB,
// aligned so that the system may back each block with one huge page. The
// first touch of such a block then costs one fault where 4 KB pages cost 512.
// Arrays below a threshold come from the heap as usual.
#pragma once

#include <cstddef>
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
