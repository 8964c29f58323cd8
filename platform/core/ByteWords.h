// Looking at text eight bytes at a time: a word read from the text (with
// memcpy, so at any alignment) is tested for a byte value in a few operations
// instead of a comparison per byte.
#pragma once

#include <cstddef>
#include <cstdint>

namespace platform {

// The high bit of each byte of word that equals c, every other bit clear:
// xor-ing c into every byte turns those bytes to zero, and a byte is zero
// exactly when neither its high bit nor (with a carry-free add) its low
// seven bits are set.
constexpr std::uint64_t BytesEqual(std::uint64_t word, unsigned char c) {
    constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7FULL;
    const std::uint64_t x = word ^ (0x0101010101010101ULL * c);
    return ~(((x & kLow7) + kLow7) | x | kLow7);
}

// True when one of the 8 bytes of word is c.
constexpr bool WordHolds(std::uint64_t word, unsigned char c) { return BytesEqual(word, c) != 0; }

// The number of bytes BytesEqual marked: their high bits moved to the low
// ones and summed into the top byte by one multiplication.
constexpr std::size_t CountMarkedBytes(std::uint64_t marks) {
    return static_cast<std::size_t>(((marks >> 7) * 0x0101010101010101ULL) >> 56);
}

static_assert(CountMarkedBytes(BytesEqual(0x3C003C3C00000000ULL, 0x3C)) == 3);
static_assert(!WordHolds(0x3D3D3D3D3D3D3D3DULL, 0x3C) && WordHolds(0x8000000000000000ULL, 0x80));

}  // namespace platform
