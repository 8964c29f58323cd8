// Counts every byte the heap hands out through operator new, so that a
// benchmark knows the most the heap held at any moment (HeldBy).
//
// The header replaces the global operators new and delete: include it in
// one file of a program only (each benchmark is a program of one file).
#pragma once

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

// The replaced operators below take their memory from malloc and give it
// back with free, which GCC, seeing both ends inlined, takes for a mismatch.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace heapcount {

// What the heap holds now, and the most it held since gPeak was last set.
inline std::atomic<std::size_t> gLive{0};
inline std::atomic<std::size_t> gPeak{0};

inline void* Counted(void* p) {
    if (p == nullptr) throw std::bad_alloc();
    const std::size_t live = gLive.fetch_add(malloc_usable_size(p), std::memory_order_relaxed) + malloc_usable_size(p);
    std::size_t peak = gPeak.load(std::memory_order_relaxed);
    while (live > peak && !gPeak.compare_exchange_weak(peak, live, std::memory_order_relaxed)) {}
    return p;
}

inline void Uncounted(void* p) noexcept {
    if (p == nullptr) return;
    gLive.fetch_sub(malloc_usable_size(p), std::memory_order_relaxed);
    std::free(p);
}

// The most the heap held while work ran, above what it held before, and
// what it still holds after.
struct Held {
    double peak = 0;
    double kept = 0;
};

template <typename Work>
Held HeldBy(Work&& work) {
    const std::size_t before = gLive.load();
    gPeak.store(before);
    work();
    return {static_cast<double>(gPeak.load() - before),
            static_cast<double>(gLive.load()) - static_cast<double>(before)};
}

}  // namespace heapcount

void* operator new(std::size_t n) { return heapcount::Counted(std::malloc(n ? n : 1)); }
void* operator new[](std::size_t n) { return heapcount::Counted(std::malloc(n ? n : 1)); }
void* operator new(std::size_t n, std::align_val_t a) {
    const auto align = static_cast<std::size_t>(a);
    return heapcount::Counted(std::aligned_alloc(align, (n + align - 1) & ~(align - 1)));
}
void* operator new[](std::size_t n, std::align_val_t a) { return operator new(n, a); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    try {
        return operator new(n);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
    try {
        return operator new[](n);
    } catch (...) {
        return nullptr;
    }
}
void operator delete(void* p) noexcept { heapcount::Uncounted(p); }
void operator delete[](void* p) noexcept { heapcount::Uncounted(p); }
void operator delete(void* p, std::size_t) noexcept { heapcount::Uncounted(p); }
void operator delete[](void* p, std::size_t) noexcept { heapcount::Uncounted(p); }
void operator delete(void* p, std::align_val_t) noexcept { heapcount::Uncounted(p); }
void operator delete[](void* p, std::align_val_t) noexcept { heapcount::Uncounted(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { heapcount::Uncounted(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { heapcount::Uncounted(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { heapcount::Uncounted(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { heapcount::Uncounted(p); }
