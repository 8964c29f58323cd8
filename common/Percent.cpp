// Winning percentages.
#include "common/Percent.h"

#include <cstdio>
#include <cstring>

float Ratio(float a, float b) { return b == 0.0f ? 0.0f : a / b; }

// The decisions are summed in a wider type: counts read from a file may be
// any int.
float WinPct(int won, int lost) {
    return Ratio(static_cast<float>(won), static_cast<float>(static_cast<long long>(won) + lost));
}

std::string FormatPct(float pct) {
    char buf[kPctSize];
    std::snprintf(buf, sizeof buf, "%5.3f", static_cast<double>(pct));
    if (buf[0] == '0') buf[0] = ' ';
    return buf;
}

char* FormatPct(char* buf, float pct) {
    if (!buf) return buf;
    std::string text = FormatPct(pct);
    std::memcpy(buf, text.c_str(), text.size() + 1);
    return buf;
}

std::string PctText(int won, int lost) { return FormatPct(WinPct(won, lost)); }
