// Person names. A normalised name is 20 characters, blank padded, upper case:
// last name, "," and first name (no blank after the comma).
//
// Two rules say whether two names are one player, each written here once:
// - Across matches, seasons and careers (sorts, the roster merge, doubles
//   pairs, career totals, seasons texts) names compare by PlayerNameKey, as
//   CompareNames compares them: as typed when "NAMESOK" is set, else
//   normalised.
// - Within a compiled season (the season's player records and the
//   match-by-match reports built on them) a player is the team id and
//   SeasonPlayerKey, the normalised name whatever "NAMESOK" says.
// Names are also compared in these other ways, each on purpose:
// - As text, byte for byte whatever "NAMESOK" says (SameNameText). The
//   tournament roster holds one entry per team id and name as typed
//   (MoxtnGame::AddTourPlayer; its look-up FindTourPlayer uses
//   CompareNames), and renaming a tournament player changes the result
//   lines that carry the old name as typed (RenameTourPlayerInLines). A
//   rename or a reconciled spelling changes a name only where its text
//   differs (the roster's renames, the rename carried into the match files,
//   the import's reconciliation with the roster).
// - The tournament roster's order by name (CompareNamesEmptyLast):
//   CompareNames with an empty name taken as "zzzzzzz".
// - A grid cell's text finds its line-up entry by MoxtnGame::FindPlayerByName
//   (upper case, a unique beginning is enough): a look-up of what was typed,
//   not a comparison of two players.
// "No player" and the team entry are two keys: reports and pages, which know
// players by name, leave out "No player" (IsNoPlayer); within a match's
// line-up the team entry is the entry of uni "TM" (IsTeamEntryUni), whatever
// its name. The results-entry window names a team entry that has no name
// "No player", so the two mostly mark one entry; an entry named otherwise,
// or "No player" under another uni, is told by one key only.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

inline constexpr int kNormalNameLength = 20;

// Rewrites name in place as its normalised form; with keepCase the letters
// keep their case. The buffer must hold at least 21 bytes.
char* NormalizeName(char* name, bool keepCase);
std::string NormalizeName(std::string_view name, bool keepCase = false);
// Whether player names are compared as they stand: the environment variable
// "NAMESOK" is set (even empty). Without it they are compared in normalised
// form.
bool NamesComparedAsTyped();
// The form in which names are compared: the name as it stands (up to a NUL
// byte) when asTyped, else NormalizeName(name). Two names are the same player
// exactly when their keys are equal, and CompareNames orders them as their
// keys compare byte by byte; a list indexed or sorted by the key finds and
// orders what CompareNames would.
std::string PlayerNameKey(std::string_view name, bool asTyped);
// PlayerNameKey under NamesComparedAsTyped().
std::string PlayerNameKey(std::string_view name);
// The keys of a and b (PlayerNameKey) compared byte by byte: below 0, 0 or
// above 0.
int CompareNames(const char* a, const char* b);
int CompareNames(const std::string& a, const std::string& b);
// The key of a name within a compiled season: NormalizeName(name), whatever
// "NAMESOK" says. A season's player is its team id and this key.
std::string SeasonPlayerKey(std::string_view name);
// SeasonPlayerKey(a) == SeasonPlayerKey(b). The key of a name met before is
// not built again, so a walk that compares the same few names many times
// (the season compile) costs little.
bool SameSeasonPlayerName(std::string_view a, std::string_view b);
// Whether a and b are the same text, byte for byte, whatever "NAMESOK" says
// (CompareNames may find them the same player all the same).
bool SameNameText(std::string_view a, std::string_view b);
// CompareNames(a, b) with an empty name compared as the text "zzzzzzz": the
// tournament roster's order by name, in which its free entries (empty names)
// come after the names in use, all but a name whose key sorts above that
// text (one that begins with a byte above "Z", say).
int CompareNamesEmptyLast(std::string_view a, std::string_view b);
// The name of the line-up entry that stands for no player (the team entry
// of a new match gets it when it has no name).
inline constexpr const char* kNoPlayerName = "No player";
// Whether name is kNoPlayerName as CompareNames compares names: such an
// entry is no row, table or history of any report or page.
bool IsNoPlayer(std::string_view name);
// The uni of a match line-up's team entry: the entry that takes the tallies
// of unknown unis when the line-up is full, and a uni that is never a
// duplicate on the result lines.
inline constexpr const char* kTeamEntryUni = "TM";
// Whether uni is kTeamEntryUni, byte for byte.
bool IsTeamEntryUni(std::string_view uni);
// NormalizeName(name, true); buffer of at least 21 bytes.
char* ToLastFirst(char* name);
std::string ToLastFirst(const std::string& name);
// "Smith, John" -> "John Smith"; no comma: unchanged; blank first name: "".
char* ToFirstLast(char* name);
std::string ToFirstLast(const std::string& name);
// Lower case, then upper case for every letter that stands first or follows
// a non-letter ("O'NEIL" -> "O'Neil"). Only A-Z and a-z are letters.
char* ToMixedCase(char* name);
std::string ToMixedCase(const std::string& name);
