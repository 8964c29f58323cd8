// Records of one tennis match: line-up entries with their tallies, singles and
// doubles lines, and the team and player tables of a tournament.
//
// Every record is a flat fixed-size value (text fields are terminated byte
// arrays of Windows-1252 text), so a whole match can be cleared with one
// assignment and filled in place without allocating.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Result of SinglesWinner / DoublesWinner.
enum LineWinner : int {
    kLineVisitor = 0,
    kLineHome = 1,
    kLineNoDecision = -1,  // equal sets, also a line without scores
    kLineCoded = -2  // a set holds a code of a coded line (IsCodedLine of match/SetCodes.h)
};

constexpr int kSinglesFlights = 10;  // flights of a dual match: singles 1-10
constexpr int kDoublesFlights = 6;  // doubles 1-6
constexpr int kSetsPerLine = 5;
constexpr int kLineupSize = 64;  // line-up entries per side (plus one overflow)
constexpr int kSinglesLines = 200;
constexpr int kDoublesLines = 150;
constexpr int kTourTeams = 100;
constexpr int kTourPlayers = 300;
constexpr int kOfficials = 4;
constexpr int kNotes = 4;

// Won, lost and tied counts.
struct WltCount {
    int won;
    int lost;
    int tied;
};

// Tallies of one line-up entry (or of a team in a totals record) in one match.
// The layout is also addressable as 56 numbered counters (Counter): 0 played,
// 1 doubles played (never set, always 0), 2-4 singles overall, 2+3f..4+3f
// singles at flight f = 1..10, 35-37 doubles overall, 35+3f..37+3f doubles at
// flight f = 1..6.
struct MatchPlayerStats {
    int played;  // 1 when the entry took part in a counted singles line
    int doublesPlayed;  // kept for the numbered layout; nothing sets it
    WltCount singles;  // overall
    WltCount singlesByFlight[kSinglesFlights];
    WltCount doubles;  // overall
    WltCount doublesByFlight[kDoublesFlights];

    static constexpr int kCounters = 56;
    // Counter i (0..55) of the numbered layout; 0 for any other i.
    int Counter(int i) const;
    // True when any counter is non-zero.
    bool IsNonZero() const;
};

// One line-up entry; the two team totals records share this layout.
struct MatchPlayerRecord {
    char name[21];
    char uni[4];  // the entry's key within its side; "TM" marks the team placeholder
    char pos[9];
    char pos2[9];
    char oldPos[9];  // only from the "pos" attribute of older files
    char code[9];
    char class_[7];  // class text ("class" in the roster)
    int gs;  // only from older files; not written
    int gp;  // 1 when the statistics are non-zero; set by the writer
    unsigned char oncourt;  // only from older files; not written
    MatchPlayerStats stats;
};

// One line of play with `Players` names and unis: a singles line has one
// player a side, a doubles line two.  Names and unis stand in the order
// visitor first, then home (visitor 1, visitor 2, home 1, home 2 for doubles).
template <int Players>
struct LineRecord {
    char teamId[2][9];
    char name[Players][21];
    char uni[Players][4];
    char info[2][21];
    int natRank[2];
    int regRank[2];
    int sets[2][kSetsPerLine];
    int ties[2][kSetsPerLine];
    int order;
    char asflight[9];
    char touropp[23];
};

using SinglesLineRecord = LineRecord<2>;
using DoublesLineRecord = LineRecord<4>;

struct TourTeamRecord {
    char id[9];  // upper case; blank marks a free entry
    char name[31];
};

struct TourPlayerRecord {
    char teamId[9];  // blank marks a free entry
    char name[21];
};

// Fixed-field helpers shared by the match code.

// Copies `src` into the field of `size` bytes (N characters + terminator),
// cut to N characters, right-trimmed; the rest of the field is zero-filled.
void SetField(char* field, std::size_t size, std::string_view src);
template <std::size_t N>
inline void SetField(char (&field)[N], std::string_view src) {
    SetField(field, N, src);
}

// The field's text (up to its terminator, never past its size), right-trimmed.
// Inline: the writers take it for every field they write.
inline std::string_view FieldText(const char* field, std::size_t size) {
    std::size_t n = 0;
    while (n < size && field[n] != '\0') ++n;
    while (n > 0 && field[n - 1] == ' ') --n;
    return std::string_view(field, n);
}
template <std::size_t N>
inline std::string_view FieldText(const char (&field)[N]) {
    return FieldText(field, N);
}

// True when the field holds nothing but blanks.
template <std::size_t N>
inline bool FieldBlank(const char (&field)[N]) {
    return FieldText(field, N).empty();
}

// True when any field of the line is non-empty or non-zero.
// (Made for singles and doubles lines.)
template <int Players>
bool LineHasData(const LineRecord<Players>& line);
