#include "platform/core/LargeBlocks.h"

#include <malloc.h>
#include <sys/mman.h>

#include <cstdint>
#include <cstdlib>

namespace platform {

namespace {

constexpr std::size_t kBlock = std::size_t{2} << 20;

std::size_t RoundUp(std::size_t n, std::size_t to) { return (n + to - 1) / to * to; }

// The heap below the span ReserveHugePageHeap advised, kept taken.
void* gHeapHead = nullptr;

}  // namespace

void* MapLargeBlocks(std::size_t bytes) {
    if (bytes == 0 || bytes > static_cast<std::size_t>(-1) / 2) throw std::bad_alloc();
    const std::size_t size = RoundUp(bytes, kBlock);
    // One block more than needed, so that an aligned run of blocks lies inside;
    // the rest is given back at once.
    const std::size_t mapped = size + kBlock;
    void* raw = ::mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED) throw std::bad_alloc();
    const auto start = reinterpret_cast<std::uintptr_t>(raw);
    const std::uintptr_t aligned = RoundUp(start, kBlock);
    if (aligned > start) ::munmap(raw, aligned - start);
    const std::uintptr_t end = aligned + size;
    if (start + mapped > end) ::munmap(reinterpret_cast<void*>(end), start + mapped - end);
    void* p = reinterpret_cast<void*>(aligned);
    // Only advice: without huge pages the blocks are made of small ones.
    ::madvise(p, size, MADV_HUGEPAGE);
    return p;
}

void UnmapLargeBlocks(void* p, std::size_t bytes) noexcept {
    if (p != nullptr && bytes > 0) ::munmap(p, RoundUp(bytes, kBlock));
}

HeapSpan ReserveHugePageHeap(std::size_t bytes) {
#if defined(__SANITIZE_ADDRESS__)
    constexpr bool kSystemHeap = false;  // the sanitizer's allocator serves the blocks
#else
    constexpr bool kSystemHeap = true;
#endif
    if (!kSystemHeap || bytes == 0 || bytes > (std::size_t{1} << 30)) return {};
    if (::mallopt(M_MMAP_THRESHOLD, 32 << 20) != 1 || ::mallopt(M_TRIM_THRESHOLD, 64 << 20) != 1) return {};
    // One block of the room wanted and of the most it takes to align it, from
    // the top of the heap.
    void* block = std::malloc(bytes + kBlock);
    if (block == nullptr) return {};
    const auto at = reinterpret_cast<std::uintptr_t>(block);
    HeapSpan span{RoundUp(at, kBlock), (at + bytes + kBlock) / kBlock * kBlock};
    if (::madvise(reinterpret_cast<void*>(span.begin), span.end - span.begin, MADV_HUGEPAGE) != 0) {
        std::free(block);
        return {};
    }
    if (span.begin == at) {
        std::free(block);
    } else {
        // The part below the first whole 2 MB stays taken, for the program's
        // life, so that the heap's next blocks come from the advised span. A
        // shrinking block keeps its place and frees its tail.
        gHeapHead = std::realloc(block, span.begin - at);
    }
    return span;
}

}  // namespace platform
