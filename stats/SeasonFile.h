// The season file: one team's season statistics as XML (root "tnseas"), the
// career history's unit. Written whole through a temporary file renamed over
// the old one, so a failed save keeps the previous file; read whole.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include "stats/Season.h"

// Format names shared by the writer and the reader.
namespace seasonfile {
inline constexpr const char* kRoot = "tnseas";
inline constexpr const char* kSource = "Mox For Tennis";
inline constexpr const char* kVersion = "1.0.0";
inline constexpr int kSinglesPositions = 10;
inline constexpr int kDoublesPositions = 6;
}  // namespace seasonfile

// CompileAndWriteSeasonXml (Season.h) compiles the season's team from its
// match files under the include mode of the options it is given and writes it, values as
// they stand (no escaping); nothing is compiled when the folder cannot take
// the file. WriteSeasonXml writes the season as it stands, with escaping:
// "&", "<", ">", the double quote and bytes outside 32-127 as references.
// Both sort the player list by uni first; a failed save keeps the old file.
// The bytes the two writers put in the file.
std::string SeasonXmlText(MoxtnSeason& season, bool escaping);

// ReadSeasonXml (Season.h) reads a season file into the season: with reset
// the season is cleared first, else the file's team fields overwrite the
// season's and its players are appended. True when the root element was read
// from start to end tag and no markup was lost (no element after the root's
// end tag, none taken into a value). A missing or unreadable file gives
// false.
// ParseSeasonXml does the same on a text already in memory.
bool ParseSeasonXml(MoxtnSeason& season, std::string_view text, bool reset);

// Rebuilds the season's "Totals" from its player list: zeroed, then every
// player's singles won, lost and tied overall, at positions 1 to 6 and in
// tournaments and doubles won, lost and tied overall and in tournaments
// added; the doubles counts, which both partners carry, halved. Positions 7
// to 10, the doubles positions and the conference counts stay 0.
void RebuildSeasonTotals(MoxtnSeason& season);

// The parts of the written file of season, into the open file.
void WriteSeasonXmlBody(std::FILE* file, const MoxtnSeason& season, const char* rootName);
void WriteSeasonVenueXml(std::FILE* file, const MoxtnSeason& season, const char* elementName);
void WriteSeasonTeamXml(std::FILE* file, const MoxtnSeason& season, const char* elementName);
void WriteSeasonTotalsXml(std::FILE* file, const MoxtnSeason& season, const char* elementName);
void WriteSeasonPlayersXml(std::FILE* file, const MoxtnSeason& season, const char* elementName);
void WriteSeasonWltXml(std::FILE* file, const SeasonPlayerRecord& record);
