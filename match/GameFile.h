// The match file: root "tngame", version "1.2.0", one file per match id with
// the match extension in the season directory. The writer stores the whole
// match; the reader fills a cleared match and recomputes its tallies.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/core/FileAsRead.h"
#include "platform/core/XmlReader.h"

class MoxtnGame;

// Writes the whole match to path with "gameid" = name, as every XML data
// file is saved (SaveXmlDataFile, common/XmlDataFile.h): through a temporary
// file that replaces path only when everything was written and the file
// there is still the one read (read: what was read of it, or
// platform::NothingReadAt for a new file). False when the file could not be
// written (the old file, if any, is left as it was; error, when given, says
// why: "disk full" ...), or was changed since it was read (*changed set,
// when given; nothing written).
// Parts that have not changed since the match's last save are written as the
// text kept from then (see MoxtnGame::savedText); the file is the same.
// read then describes the file saved.
[[nodiscard]] bool WriteGameXml(MoxtnGame& match, const std::string& path, const std::string& name,
                                platform::FileAsRead& read, std::string* error = nullptr, bool* changed = nullptr);

// The file's bytes as WriteGameXml writes them (CR LF line ends).
std::string GameXmlText(MoxtnGame& match, const std::string& name);

// The most bytes a match file may hold (the reader refuses a larger one
// unread): a match with every table full and every field at its width comes
// to well under 2 MB.
inline constexpr std::uint64_t kMaxMatchFileBytes = std::uint64_t{16} << 20;

// Parses the file at path into match, which the caller has cleared. On
// success (the root "tngame" was closed, and no markup was lost: no element
// after the root's end tag, none taken for text) the file name becomes name
// and the tallies are recomputed. Returns that success flag; false also when
// the file cannot be read. exists (may be null) tells whether the file is there,
// read or not; refusal (may be null) why the reader did not read it at all
// ("not a regular file", ...; empty when it did, or there is no file);
// asRead (may be null) what was read (nothing when there is no file, none
// for a file refused).
bool ReadGameXml(MoxtnGame& match, const std::string& path, const std::string& name, bool* exists = nullptr,
                 std::string* refusal = nullptr, platform::FileAsRead* asRead = nullptr);

// The same for a text already in memory.
bool ReadGameXmlText(MoxtnGame& match, const std::string& text, const std::string& name);

// Holds the match-file parser and its two handlers. One parse runs at a
// time; the handlers fill the match being read. Its xmlParser is an event
// reader of platform/core/XmlReader.h, not the viewer's xmlParser.
class TdmodGame {
public:
    TdmodGame();

    void xmlParserBeginElement(const std::string& name, const XmlAttributes& attrs);
    void xmlParserEndElement(const std::string& name);

    // Runs one parse of text into match; returns whether "tngame" was closed
    // and no markup was lost.
    bool Parse(MoxtnGame& match, const std::string& text);

    XmlEventReader xmlParser;

private:
    MoxtnGame* match_ = nullptr;
    bool rootOpen_ = false;
    bool rootClosed_ = false;
};

extern TdmodGame dmodGame;

// Element writers of WriteGameXml.
void WriteGameVenue(std::FILE* f, MoxtnGame& match, const std::string& name);
void WriteGameTeam(std::FILE* f, MoxtnGame& match, int side);
void WriteGamePlayers(std::FILE* f, MoxtnGame& match, int side);
struct MatchPlayerStats;
void WriteWltRecords(std::FILE* f, const MatchPlayerStats& stats);
void WriteTournamentLists(std::FILE* f, MoxtnGame& match);
