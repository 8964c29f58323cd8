// Arithmetic on counts read from files. A season file may hold any int, so a
// sum or difference of two counts is worked out in a wider type and held at
// the ends of the int range instead of overflowing.
#pragma once

#include <algorithm>
#include <climits>

inline int SaturateToInt(long long v) {
    return static_cast<int>(std::clamp(v, static_cast<long long>(INT_MIN), static_cast<long long>(INT_MAX)));
}

inline int SaturatedSum(int a, int b) { return SaturateToInt(static_cast<long long>(a) + b); }

inline int SaturatedDifference(int a, int b) { return SaturateToInt(static_cast<long long>(a) - b); }
