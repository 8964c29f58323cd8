/*
 * Writes a season as an XML file and reads it back. For a save, the players are sorted, the whole
 * text is built in a buffer by one writer per element, and SaveXmlDataFile takes it from there.
 * For a read, the file is taken as a snapshot and the parser's start and end tags are passed to
 * TdmodSeason, which fills the season directly and gathers each player in a scratch record until
 * its end tag. Which record a singles or doubles element fills depends on elementContext in the
 * shared SeasonModule. At the root's end tag the totals are summed again from the players.
 */
#include "stats/SeasonFile.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "common/PersonNames.h"
#include "common/StrUtils.h"
#include "common/ToInt.h"
#include "common/XmlDataFile.h"
#include "common/XmlWriter.h"
#include "platform/core/AsciiCase.h"
#include "platform/core/Clock.h"
#include "platform/core/CodePage.h"
#include "platform/core/Files.h"
#include "season/LeftOut.h"
#include "season/MoxConfiguration.h"
#include "stats/Compile.h"
#include "stats/ReportSorts.h"

namespace {

using seasonfile::kDoublesPositions;
using seasonfile::kSinglesPositions;

std::string TeamWonLost(const TeamTallies& t, int category, int site) {
    return Format("%i-%i", t.At(category, site, kResultWon), t.At(category, site, kResultLost));
}

// The team records of the file: attribute, category and site.
struct TeamRecordAttr {
    const char* name;
    int category;
    int site;
};
// Used by both WriteSeasonTeamXml and ReadSeasonTeamAttrs, so a new entry is written and read
// alike. The names must be lower case, because the reader compares them with lower-cased attribute
// names.
constexpr TeamRecordAttr kTeamRecords[] = {
    {"overall", kTallyAll, kSiteAll}, {"confonly", kTallyConference, kSiteAll}, {"regional", kTallyRegional, kSiteAll},
    {"home", kTallyAll, kSiteHome},   {"away", kTallyAll, kSiteAway},           {"neutral", kTallyAll, kSiteNeutral},
};

// byPosition needs positions + 1 entries: entry 0 is the overall record and goes into the group's
// own attributes, entries 1 and up become child elements.
void WriteWltGroup(std::FILE* f, const char* group, const char* pairName, const WltCount* byPosition, int positions,
                   const WltCount& tour, const WltCount& conf) {
    XmlOpenElement(f, group);
    XmlIntAttr(f, "won", byPosition[0].won);
    XmlIntAttr(f, "lost", byPosition[0].lost);
    XmlIntAttr(f, "tied", byPosition[0].tied);
    XmlIntAttr(f, "tourw", tour.won);
    XmlIntAttr(f, "tourl", tour.lost);
    XmlIntAttr(f, "tourt", tour.tied);
    XmlIntAttr(f, "confw", conf.won);
    XmlIntAttr(f, "confl", conf.lost);
    XmlIntAttr(f, "conft", conf.tied);
    XmlEndStartTag(f);
    for (int k = 1; k <= positions; ++k) {
        const WltCount& c = byPosition[k];
        // A position without results is left out; when a player is read, its counts are zero
        // anyway because the scratch record starts empty.
        if (c.won == 0 && c.lost == 0 && c.tied == 0) continue;
        XmlOpenElement(f, pairName);
        XmlIntAttr(f, "pair", k);
        XmlIntAttr(f, "won", c.won);
        XmlIntAttr(f, "lost", c.lost);
        XmlIntAttr(f, "tied", c.tied);
        XmlCloseLeaf(f, pairName);
    }
    XmlCloseParent(f, group);
}

// Builds the whole file into buffer; false when the buffer has no stream or
// a write failed.
bool BuildSeasonXml(XmlTextBuffer& buffer, MoxtnSeason& season, bool escaping) {
    std::FILE* f = buffer.file();
    if (f == nullptr) return false;
    XmlWriterReset();
    XmlEscapeScope escape(escaping);
    // The order changes in the caller's season, not in a copy, so a player index taken before a
    // save may mean another player afterwards.
    SortPlayersByUni(season);
    WriteSeasonXmlBody(f, season, seasonfile::kRoot);
    // The writes above are not checked one by one; the stream's error flag keeps any failure until
    // here.
    return !std::ferror(f);
}

[[nodiscard]] bool SaveSeasonXml(MoxtnSeason& season, const std::string& path, bool escaping,
                                 platform::FileAsRead& read, std::string* error, bool* changed) {
    // Both results go to local variables first, so the right message can be chosen even when the
    // caller passes no changed pointer. On success error is left as it was.
    std::string why;
    bool changedSince = false;
    const bool saved = SaveXmlDataFile(
        path, [&](XmlTextBuffer& buffer) { return BuildSeasonXml(buffer, season, escaping); }, read, &why,
        &changedSince);
    if (changed) *changed = changedSince;
    if (!saved && error)
        *error = changedSince ? "The season file " + PathInText(path) + " is not saved: " + why + "."
                              : "The season file " + PathInText(path) + " could not be written: " + why +
                                    "; the old file is kept.";
    return saved;
}

// Whole-number division drops a remainder: 8 won become 4, and 7 become 3.
void HalveWlt(WltCount& c) {
    c.won /= 2;
    c.lost /= 2;
    c.tied /= 2;
}

}  // namespace

// ---------------------------------------------------------------- reading

// The state of one read of a season file, made by the read and given to the
// parser's handlers.
struct SeasonFileRead {
    explicit SeasonFileRead(MoxtnSeason& s) : season(s) {}
    MoxtnSeason& season;
    bool started = false;  // a root start tag was met
    bool success = false;  // its end tag was met after it
    SeasonPlayerRecord scratch{};  // the player element being read
};

namespace {

// Attributes are counted from 1, as the loops over them show. Lower-casing makes their spelling in
// the file irrelevant, but the names compared with must then be lower case.
std::string LowerAttr(const XmlAttributes& a, int i) { return platform::AsciiLower(a.Name(i)); }

void ReadSeasonRootAttrs(MoxtnSeason& s, const XmlAttributes& a) {
    for (int i = 1; i <= a.Count(); ++i) {
        const std::string n = LowerAttr(a, i);
        if (n == "source") s.source = a.Value(i);
        if (n == "version") s.version = a.Value(i);
        if (n == "generated") s.generated = a.Value(i);
    }
}

// A missing attribute leaves the season's present value alone, which matters when ParseSeasonXml
// runs without a reset.
void ReadSeasonVenueAttrs(MoxtnSeason& s, const XmlAttributes& a) {
    for (int i = 1; i <= a.Count(); ++i) {
        const std::string n = LowerAttr(a, i);
        if (n == "type") s.venueType = a.Value(i);
        if (n == "ncaadivision") s.division = a.Value(i);
    }
}

// The zeros set beforehand stand for whatever sscanf does not reach: "12-10" stores 12-10-0, and a
// text without a number stores 0-0-0.
void ReadTeamRecord(TeamTallies& t, int category, int site, const std::string& value) {
    int w = 0, l = 0, tie = 0;
    std::sscanf(value.c_str(), "%d-%d-%d", &w, &l, &tie);
    t.At(category, site, kResultWon) = w;
    t.At(category, site, kResultLost) = l;
    t.At(category, site, kResultTied) = tie;
}

void ReadSeasonTeamAttrs(MoxtnSeason& s, const XmlAttributes& a) {
    // From here to the team's end tag, Target sends singles and doubles counts to the season's
    // totals instead of to a player.
    SeasonModule().elementContext = "team";
    for (int i = 1; i <= a.Count(); ++i) {
        const std::string n = LowerAttr(a, i);
        const std::string_view v = a.Value(i);
        if (n == "code") SetField(s.team.code, v);
        if (n == "id") SetField(s.team.id, v);
        if (n == "name") SetField(s.team.name, v);
        if (n == "conf") SetField(s.team.conf, v);
        if (n == "confabb") SetField(s.team.confabb, v);
        if (n == "coach") SetField(s.team.coach, v);
        // The label has to be known before the players end, because each one gets a copy of it at
        // its end tag. The writer puts the team element ahead of them.
        if (n == "season") s.label = v;
        for (const TeamRecordAttr& r : kTeamRecords)
            if (n == r.name) ReadTeamRecord(s.tallies, r.category, r.site, std::string(v));
    }
}

void ReadSeasonPlayerAttrs(SeasonFileRead& read, const XmlAttributes& a) {
    SeasonModule().elementContext = "player";
    // Clears what the previous player left, and also the counts of groups met outside a team
    // element, such as those in the totals element, since they land in the scratch record too.
    read.scratch = SeasonPlayerRecord{};
    for (int i = 1; i <= a.Count(); ++i)
        if (LowerAttr(a, i) == "name") SetField(read.scratch.name, a.Value(i));
}

// Anything but the "team" context means the scratch record, including the empty context after an
// end tag has cleared it.
SeasonPlayerRecord& Target(SeasonFileRead& read) {
    return SeasonModule().elementContext == "team" ? read.season.totals : read.scratch;
}

// Values are set, not added, so a second group of the same kind within one element replaces the
// counts it names and keeps the rest.
void ReadGroupAttrs(const XmlAttributes& a, WltCount& overall, WltCount& tour, WltCount& conf) {
    for (int i = 1; i <= a.Count(); ++i) {
        const std::string n = LowerAttr(a, i);
        const int v = ToInt(a.Value(i));
        if (n == "won") overall.won = v;
        if (n == "lost") overall.lost = v;
        if (n == "tied") overall.tied = v;
        if (n == "tourw") tour.won = v;
        if (n == "tourl") tour.lost = v;
        if (n == "tourt") tour.tied = v;
        if (n == "confw") conf.won = v;
        if (n == "confl") conf.lost = v;
        if (n == "conft") conf.tied = v;
    }
}

void ReadSeasonSinglesAttrs(SeasonFileRead& read, const XmlAttributes& a) {
    SeasonPlayerRecord& r = Target(read);
    // Entry 0 is the overall record, the same place WriteWltGroup takes the group's own attributes
    // from.
    ReadGroupAttrs(a, r.singles[0], r.singlesTour, r.confSingles);
}

void ReadSeasonDoublesAttrs(SeasonFileRead& read, const XmlAttributes& a) {
    SeasonPlayerRecord& r = Target(read);
    ReadGroupAttrs(a, r.doubles[0], r.doublesTour, r.confDoubles);
}

// Counts before "pair" go to position 0, the overall counts. A position
// outside the format's range stops the element: its later counts are
// dropped rather than stored in a position that does not exist.
void ReadPairAttrs(const XmlAttributes& a, WltCount* byPosition, int positions) {
    // The writer puts pair ahead of the counts, so they find their position already set: pair 3
    // followed by won 5 stores 5 in entry 3.
    int position = 0;
    for (int i = 1; i <= a.Count(); ++i) {
        const std::string n = LowerAttr(a, i);
        const int v = ToInt(a.Value(i));
        if (n == "pair") {
            position = v;
            // This test must come before the position is used as an index. The highest position is
            // valid because the arrays have one entry more than there are positions.
            if (position < 0 || position > positions) return;
        }
        if (n == "won") byPosition[position].won = v;
        if (n == "lost") byPosition[position].lost = v;
        if (n == "tied") byPosition[position].tied = v;
    }
}

// The limit passed has to fit the array passed with it, as it is the sole guard on the index in
// ReadPairAttrs.
void ReadSeasonSinglesPairAttrs(SeasonFileRead& read, const XmlAttributes& a) {
    ReadPairAttrs(a, Target(read).singles, kSinglesPositions);
}

void ReadSeasonDoublesPairAttrs(SeasonFileRead& read, const XmlAttributes& a) {
    ReadPairAttrs(a, Target(read).doubles, kDoublesPositions);
}

}  // namespace

// ---------------------------------------------------------------- writing

void WriteSeasonXmlBody(std::FILE* f, const MoxtnSeason& season, const char* rootName) {
    XmlOpenElement(f, rootName);
    // Source and version come from the constants of the format, not from the values an earlier
    // read left in the season.
    XmlStrAttr(f, "source", seasonfile::kSource);
    XmlStrAttr(f, "version", seasonfile::kVersion);
    XmlStrAttr(f, "date", platform::ShortDateToday());
    XmlEndStartTag(f);
    // The element names given here and below are the ones parseSeasonBeginElement compares with; a
    // changed name has to be changed there as well.
    WriteSeasonVenueXml(f, season, "venue");
    WriteSeasonTeamXml(f, season, "team");
    WriteSeasonTotalsXml(f, season, "totals");
    WriteSeasonPlayersXml(f, season, "player");
    XmlCloseElement(f, rootName);
}

void WriteSeasonVenueXml(std::FILE* f, const MoxtnSeason& season, const char* elementName) {
    XmlOpenElement(f, elementName);
    XmlStrAttr(f, "type", season.venueType);
    XmlStrAttr(f, "ncaadivision", season.division);
    XmlCloseLeaf(f, elementName);
}

void WriteSeasonTeamXml(std::FILE* f, const MoxtnSeason& s, const char* elementName) {
    XmlOpenElement(f, elementName);
    XmlStrAttr(f, "code", FieldText(s.team.code));
    // The season attribute carries the label, and ReadSeasonTeamAttrs puts it back there.
    XmlStrAttr(f, "season", s.label);
    XmlStrAttr(f, "id", FieldText(s.team.id));
    XmlStrAttr(f, "name", FieldText(s.team.name));
    XmlContentIndent(f, 8);
    XmlStrAttr(f, "conf", FieldText(s.team.conf));
    XmlStrAttr(f, "confabb", FieldText(s.team.confabb));
    XmlStrAttr(f, "coach", FieldText(s.team.coach));
    XmlContentIndent(f, 8);
    for (const TeamRecordAttr& r : kTeamRecords) XmlStrAttr(f, r.name, TeamWonLost(s.tallies, r.category, r.site));
    XmlContentIndent(f, 8);
    XmlIntAttr(f, "streak", s.streak);
    XmlIntAttr(f, "homestreak", s.homeStreak);
    XmlEndStartTag(f);
    XmlCloseParent(f, elementName);
}

// These figures are written as they stand in season.totals. A read of a file with players does not
// depend on them, because RebuildSeasonTotals sums the players again.
void WriteSeasonTotalsXml(std::FILE* f, const MoxtnSeason& season, const char* elementName) {
    XmlOpenElement(f, elementName);
    XmlIntAttr(f, "mp", season.totals.mp);
    XmlEndStartTag(f);
    WriteSeasonWltXml(f, season.totals);
    XmlCloseParent(f, elementName);
}

void WriteSeasonPlayersXml(std::FILE* f, const MoxtnSeason& season, const char* elementName) {
    for (int i = 0; i < season.PlayerCount(); ++i) {
        const SeasonPlayerRecord& r = *season.PlayerAt(i);
        const std::string name(FieldText(r.name));
        XmlOpenElement(f, elementName);
        XmlStrAttr(f, "name", name);
        // Derived from the name at each write, so it cannot fall behind a name that was edited.
        XmlStrAttr(f, "checkname", NormalizeName(name, false));
        XmlStrAttr(f, "uni", FieldText(r.uni));
        XmlIntAttr(f, "mp", r.mp);
        XmlStrAttr(f, "pos", FieldText(r.pos));
        XmlStrAttr(f, "pos2", FieldText(r.pos2));
        XmlStrAttr(f, "code", FieldText(r.code));
        XmlStrAttr(f, "year", FieldText(r.year));
        XmlEndStartTag(f);
        WriteSeasonWltXml(f, r);
        XmlCloseParent(f, elementName);
    }
}

// Shared by the totals and the players, so both have the same layout and the same handlers can
// read either.
void WriteSeasonWltXml(std::FILE* f, const SeasonPlayerRecord& r) {
    WriteWltGroup(f, "singles", "singles_pair", r.singles, kSinglesPositions, r.singlesTour, r.confSingles);
    WriteWltGroup(f, "doubles", "doubles_pair", r.doubles, kDoublesPositions, r.doublesTour, r.confDoubles);
}

// An empty result means the text could not be built. Like a save, this sorts the season's players.
std::string SeasonXmlText(MoxtnSeason& season, bool escaping) {
    XmlTextBuffer buffer;
    return BuildSeasonXml(buffer, season, escaping) ? buffer.Text() : std::string();
}

bool WriteSeasonXml(MoxtnSeason& season, const std::string& path, platform::FileAsRead& read, std::string* error,
                    bool* changed) {
    // Saves with escaping on, whereas CompileAndWriteSeasonXml saves with it off.
    return SaveSeasonXml(season, path, true, read, error, changed);
}

bool CompileAndWriteSeasonXml(const MainOptions& options, MoxtnSeason& season, const std::string& path,
                              platform::FileAsRead& read, std::string* error, bool* changed) {
    // Set at once because the return for a missing folder comes before SaveSeasonXml, which would
    // otherwise be the one to set it.
    if (changed) *changed = false;
    // Nothing is compiled for a folder that cannot take the file.
    if (!platform::FolderReady(platform::FolderOf(path)) ||
        !std::filesystem::is_directory(std::filesystem::path(platform::FolderOf(path)))) {
        if (error) *error = "The season file " + PathInText(path) + " cannot be created: its folder does not exist.";
        return false;
    }
    LeftOutRun leftOut("Season capture");
    // The compile works on the caller's season, so a save that fails afterwards does not bring
    // back the earlier figures. The id is passed as a string of its own and keeps its value even
    // if the team's field is rewritten meanwhile.
    CompileSeason(options, season, std::string(FieldText(season.team.id)));
    // A failed save returns before Finish, so the run is finished only once the file is written.
    if (!SaveSeasonXml(season, path, false, read, error, changed)) return false;
    leftOut.Finish("");
    return true;
}

// ---------------------------------------------------------------- reading

void RebuildSeasonTotals(MoxtnSeason& season) {
    // Singles positions 7 to 10, the conference counts and the doubles
    // positions are not summed: the rebuilt record carries the overall and
    // tournament counts of both kinds and the first six singles positions.
    constexpr int kSummedSinglesPositions = 6;
    // Summed in a fresh record that replaces the old totals as a whole at the end, so a field not
    // summed here ends up zero or empty rather than keeping an old value.
    SeasonPlayerRecord totals{};
    SetField(totals.name, "Totals");
    for (int i = 0; i < season.PlayerCount(); ++i) {
        const SeasonPlayerRecord& r = *season.PlayerAt(i);
        // Starts at 0 to take in the overall singles record along with the positions.
        for (int k = 0; k <= kSummedSinglesPositions; ++k) AddWltCount(totals.singles[k], r.singles[k]);
        AddWltCount(totals.singlesTour, r.singlesTour);
        AddWltCount(totals.doubles[0], r.doubles[0]);
        AddWltCount(totals.doublesTour, r.doublesTour);
    }
    // Both partners carry each doubles result.
    HalveWlt(totals.doubles[0]);
    // A doubles win in a tournament stands once with each partner, so the sum counts it twice: 2
    // becomes 1. Singles results belong to one player and are not halved.
    HalveWlt(totals.doublesTour);
    season.totals = totals;
}

void TdmodSeason::parseSeasonBeginElement(SeasonFileRead& read, const std::string& rawName, const XmlAttributes& a) {
    const std::string name = platform::AsciiLower(rawName);
    // Set before the test below so that the root element itself gets through. Whatever comes
    // before the root is ignored, and so is a start tag after its end, where started is false
    // again.
    if (name == seasonfile::kRoot) read.started = true;
    if (!read.started) return;
    if (name == seasonfile::kRoot) ReadSeasonRootAttrs(read.season, a);
    if (name == "venue") ReadSeasonVenueAttrs(read.season, a);
    // The handlers go by element name, not by nesting; elementContext is what tells a team's
    // groups from a player's.
    if (name == "team") ReadSeasonTeamAttrs(read.season, a);
    if (name == "player") ReadSeasonPlayerAttrs(read, a);
    if (name == "singles") ReadSeasonSinglesAttrs(read, a);
    if (name == "doubles") ReadSeasonDoublesAttrs(read, a);
    if (name == "singles_pair") ReadSeasonSinglesPairAttrs(read, a);
    if (name == "doubles_pair") ReadSeasonDoublesPairAttrs(read, a);
}

void TdmodSeason::parseSeasonEndElement(SeasonFileRead& read, const std::string& rawName) {
    const std::string name = platform::AsciiLower(rawName);
    if (name == seasonfile::kRoot) {
        if (read.started) read.success = true;
        // Without players there is nothing to sum, and the totals stay as they are instead of
        // being replaced by zeros.
        if (read.season.PlayerCount() > 0) RebuildSeasonTotals(read.season);
        read.started = false;
    } else if (name == "team") {
        elementContext.clear();
    } else if (name == "player") {
        elementContext.clear();
        SetField(read.scratch.label, read.season.label);
        // The scratch record is used again for the next player, so the list has to hold a copy of
        // its own.
        GalListAddRecord(&read.season.players, read.scratch);
    }
}

bool ParseSeasonXml(MoxtnSeason& season, std::string_view text, bool reset) {
    TdmodSeason& module = SeasonModule();
    SeasonFileRead read(season);
    // The reset comes before parsing, so a text that breaks off leaves the season with what was
    // read up to there. Without a reset, the players read join those already present and the
    // rebuilt totals cover them all.
    if (reset) ResetSeason(season);
    // The handlers refer to local variables of this call, so they may run only while Parse is
    // under way.
    module.parseSeason.OnBegin = [&module, &read](const std::string& n, const XmlAttributes& a) {
        module.parseSeasonBeginElement(read, n, a);
    };
    module.parseSeason.OnEnd = [&module, &read](const std::string& n) { module.parseSeasonEndElement(read, n); };
    // The handlers hold the read, which ends here.
    struct Done {
        TdmodSeason& module;
        // Being a destructor, this clears the handlers even if Parse throws. As done is declared
        // after read, it is destroyed first, and no handler outlives the record it refers to.
        ~Done() {
            module.parseSeason.OnBegin = nullptr;
            module.parseSeason.OnEnd = nullptr;
        }
    } done{module};
    const XmlParseResult result = module.parseSeason.Parse(text);
    // Both conditions are needed: a text cut off before the root's end tag never sets success,
    // while one that reached it may still have lost markup on the way.
    return read.success && !result.MarkupLost();
}

bool ReadSeasonXml(MoxtnSeason& season, const std::string& path, bool reset, std::string* error,
                   platform::FileAsRead* asRead) {
    // Kept from one call to the next, with one snapshot per thread, so threads reading at the same
    // time do not share it. The next read on the same thread overwrites its bytes.
    thread_local platform::FileSnapshot read;
    std::string why;
    // Cleared first, so that a failed read does not leave the caller with the state of an earlier
    // file.
    if (asRead) *asRead = {};
    if (!platform::ReadFileSnapshotInto(path, read, kMaxSeasonFileBytes, &why)) {
        // ParseSeasonXml is not reached on this path, so the reset is done here; otherwise the
        // season read before would still be there after the failure.
        if (reset) ResetSeason(season);
        // A failure without a reason is recorded as nothing at this path; one with a reason leaves
        // asRead empty.
        if (asRead && why.empty()) *asRead = platform::NothingReadAt(path);
        if (error)
            *error =
                "The season file " + PathInText(path) + " cannot be read" + (why.empty() ? "" : " (" + why + ")") + ".";
        return false;
    }
    // Recorded before parsing, so the caller learns which file state was read even when the
    // content turns out to be damaged.
    if (asRead) *asRead = platform::FileReadAs(path, read);
    const bool ok = ParseSeasonXml(season, read.bytes, reset);
    if (!ok && error) *error = "The season file " + PathInText(path) + " is damaged: it ends before its last element.";
    return ok;
}
