// A season as text, one line per record, for comparing whole seasons: the
// team tallies (non-zero cells), streaks, then every player, the summary
// record and every pair with each counter group that is not zero.
#pragma once

#include <string>

#include "stats/Season.h"

namespace seasondump {

// Ties are written even when there are none, so {3, 1, 0} reads 3-1-0.
inline std::string Wlt(const WltCount& c) {
    return std::to_string(c.won) + "-" + std::to_string(c.lost) + "-" + std::to_string(c.tied);
}

inline std::string Wl(const WonLost& c) { return std::to_string(c.won) + "-" + std::to_string(c.lost); }

inline bool Zero(const WltCount& c) { return c.won == 0 && c.lost == 0 && c.tied == 0; }

// Makes the raw result bytes readable: a zero byte becomes a dot and a blank an underscore, so a
// slot never set stays apart from one holding a blank, and the text has kLastResults characters
// whatever the record holds.
inline std::string Last(const char (&last10)[kLastResults]) {
    std::string out;
    for (char c : last10) out += c == 0 ? '.' : c == ' ' ? '_' : c;
    return out;
}

// Starts at 1 because cell 0 is the overall count, which Player and Pair write themselves in front
// of this text. One win at position 2 alone gives " s2=1-0-0".
template <std::size_t N>
std::string Positions(const char* name, const WltCount (&cells)[N]) {
    std::string out;
    for (std::size_t i = 1; i < N; ++i)
        if (!Zero(cells[i])) out += std::string(" ") + name + std::to_string(i) + "=" + Wlt(cells[i]);
    return out;
}

// Only the position cells drop out when zero; the other groups are written even at zero. The
// record's label is not in the line, so a caller that cares about it has to add it.
inline std::string Player(const SeasonPlayerRecord& r) {
    std::string out = std::string(r.name) + " [" + r.teamId + "] #" + r.uni + " " + r.pos + "/" + r.pos2 + "/" +
                      r.year + " mp" + std::to_string(r.mp) + " sm" + std::to_string(r.singlesMatches) + " dm" +
                      std::to_string(r.doublesMatches);
    out += " S=" + Wlt(r.singles[0]) + Positions("s", r.singles) + " ST=" + Wlt(r.singlesTour);
    out += " D=" + Wlt(r.doubles[0]) + Positions("d", r.doubles) + " DT=" + Wlt(r.doublesTour);
    out += " sN=" + Wl(r.singlesVsNat) + " sR=" + Wl(r.singlesVsReg) + " dN=" + Wl(r.doublesVsNat) +
           " dR=" + Wl(r.doublesVsReg);
    out += " cS=" + Wlt(r.confSingles) + " cD=" + Wlt(r.confDoubles);
    out += " k" + std::to_string(r.streak) + " " + Last(r.last10);
    return out + "\n";
}

inline std::string Pair(const DoublesPairRecord& r) {
    std::string out = std::string(r.nameA) + " / " + r.nameB + " [" + r.teamId + "]";
    out += " D=" + Wlt(r.doubles[0]) + Positions("d", r.doubles) + " DT=" + Wlt(r.doublesTour);
    out += " N=" + Wl(r.doublesVsNat) + " R=" + Wl(r.doublesVsReg) + " c=" + Wlt(r.confDoubles);
    out += " k" + std::to_string(r.streak) + " " + Last(r.last10);
    return out + "\n";
}

// The letter is picked from "WLTU" by the result index, so kTallyResults must not grow past 4
// without a new letter. A count of 3 in category 2, site 0, result 1 reads " 2.0.L=3".
inline std::string Tallies(const TeamTallies& t) {
    std::string out = "tallies:";
    for (int k = 0; k < kTallyCategories; ++k)
        for (int s = 0; s < kTallySites; ++s)
            for (int r = 0; r < kTallyResults; ++r)
                if (t.At(k, s, r) != 0)
                    out += " " + std::to_string(k) + "." + std::to_string(s) + "." + "WLTU"[r] + "=" +
                           std::to_string(t.At(k, s, r));
    return out + "\n";
}

// Players and pairs come in list order, so two seasons with equal records in another order give
// different texts.
inline std::string Season(const MoxtnSeason& season) {
    std::string out = Tallies(season.tallies);
    out += "streak " + std::to_string(season.streak) + " home " + std::to_string(season.homeStreak) + "\n";
    for (int i = 0; i < season.PlayerCount(); ++i) out += Player(*season.PlayerAt(i));
    out += "= " + Player(season.totals);
    for (int i = 0; i < season.PairCount(); ++i) out += Pair(*season.PairAt(i));
    return out;
}

}  // namespace seasondump
