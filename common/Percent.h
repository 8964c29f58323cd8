// Winning percentages of the season, career and conference reports.
#pragma once

#include <cstddef>
#include <string>

// a / b in single precision; 0 when b is 0.
float Ratio(float a, float b);
// Ratio(won, won + lost).
float WinPct(int won, int lost);
// "%5.3f" with a leading "0" replaced by a blank: 0.75 -> " .750".
inline constexpr std::size_t kPctSize = 32;
char* FormatPct(char* buf, float pct);  // buf holds kPctSize bytes
std::string FormatPct(float pct);
// The winning percentage of a won-lost record as every report and page shows
// it: FormatPct(WinPct(won, lost)) (3-1 " .750", 0-0 " .000", 2-0 "1.000").
std::string PctText(int won, int lost);
