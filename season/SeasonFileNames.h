// The names of the season directory's files: which ids may name a file, the
// path of the file of an id, which spellings of match ids find one match
// file, and the messages for a typed id that cannot name its file. The teams
// list, the rosters, the games lists and the matches find their files here.
#pragma once

#include <string>
#include <string_view>

// True when the id may become part of a file name in the season directory
// (the file-name rules plus no path separators, "..", or control
// characters). Shows nothing.
bool IsUsableId(const std::string& id);

// Path of the data file "name.ext" in the season directory, found
// case-insensitively when it exists; "" when name cannot be a file name.
std::string SeasonFilePath(const std::string& name, const std::string& ext);

// True when match ids a and b name one match file, as SeasonFilePath finds
// it: right-trimmed of blanks, the case of ASCII letters aside ("m0002" and
// "M0002 " find M0002.xtg alike, or the same new file when there is none).
// Only two files of their own whose names differ in case (as copied from
// elsewhere) make two such spellings two matches. Games-list entries, the
// selected matches and the ids the entry windows hold compare so.
bool SameMatchFile(std::string_view a, std::string_view b);

// ---- ids typed by the user

// Why id cannot name a file of the season directory (the file-name check's
// message: a reserved name, a blank, an embedded blank, one of @:\./, a
// control character), or "" when it can (IsUsableId).
std::string IdNameError(const std::string& id);
// The message for a typed (trimmed) id that cannot name its file: the
// reason, the separator, then "<what> '<id>' is not allowed - re-enter a new
// <ending>."; "" when it can. An empty id is not checked here.
std::string IdInputError(const std::string& id, const char* what, const char* ending, const char* separator);
// The message for a typed (trimmed) match id that cannot name a match file:
// the reason, then "Game ID '%s' is not allowed - re-enter a new game ID.";
// "" when it can. An empty id is not checked here.
std::string MatchIdInputError(const std::string& id);
// True when id names an existing match file of the season directory other
// than the one the match was loaded as (loadedAs): saving under id would
// replace another match.
bool MatchFileTaken(const std::string& id, const std::string& loadedAs);
