#include "platform/core/LargeBlocks.h"

#include <sys/mman.h>

#include <cstdint>

namespace platform {

namespace {

constexpr std::size_t kBlock = std::size_t{2} << 20;

std::size_t RoundUp(std::size_t n, std::size_t to) { return (n + to - 1) / to * to; }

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

}  // namespace platform
