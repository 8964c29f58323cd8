#include "stats/SeasonFile.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "common/PersonNames.h"
#include "common/ToInt.h"
#include "common/XmlWriter.h"
#include "frame/LeftOut.h"
#include "frame/MoxConfiguration.h"
#include "platform/core/Clock.h"
#include "platform/core/Files.h"
#include "stats/Compile.h"
#include "stats/ReportRun.h"
#include "stats/ReportSorts.h"

namespace {

using seasonfile::kDoublesPositions;
using seasonfile::kSinglesPositions;

// The season the element writers write.
MoxtnSeason* gWriting = nullptr;

std::string TeamWonLost(const TeamTallies& t, int category, int site) {
    return Format("%i-%i", t.At(category, site, kResultWon), t.At(category, site, kResultLost));
}

// The team records of the file: attribute, category and site.
struct TeamRecordAttr {
    const char* name;
    int category;
    int site;
};
constexpr TeamRecordAttr kTeamRecords[] = {
    {"overall", kTallyAll, kSiteAll}, {"confonly", kTallyConference, kSiteAll}, {"regional", kTallyRegional, kSiteAll},
    {"home", kTallyAll, kSiteHome},   {"away", kTallyAll, kSiteAway},           {"neutral", kTallyAll, kSiteNeutral},
};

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
    SortPlayersByUni(season);
    MoxtnSeason* kept = gWriting;
    gWriting = &season;
    WriteSeasonXmlBody(f, seasonfile::kRoot);
    gWriting = kept;
    return !std::ferror(f);
}

bool SaveSeasonXml(MoxtnSeason& season, const std::string& path, bool escaping, std::string* error) {
    XmlTextBuffer buffer;
    if (!BuildSeasonXml(buffer, season, escaping)) {
        if (error) *error = "The season file " + path + " could not be built.";
        return false;
    }
    std::string why;
    if (!platform::AtomicWriteFile(path, buffer.View(), &why)) {
        if (error) *error = "The season file " + path + " could not be written: " + why + "; the old file is kept.";
        return false;
    }
    return true;
}

void HalveWlt(WltCount& c) {
    c.won /= 2;
    c.lost /= 2;
    c.tied /= 2;
}

// ---------------------------------------------------------------- reading

struct ReaderState {
    MoxtnSeason* season = nullptr;
    bool started = false;
    bool success = false;
    SeasonPlayerRecord scratch{};
};
ReaderState gReader;

std::string LowerAttr(const XmlAttributes& a, int i) { return LowerText(std::string(a.Name(i))); }

void ReadSeasonRootAttrs(const XmlAttributes& a) {
    MoxtnSeason& s = *gReader.season;
    for (int i = 1; i <= a.Count(); ++i) {
        const std::string n = LowerAttr(a, i);
        if (n == "source") s.source = a.Value(i);
        if (n == "version") s.version = a.Value(i);
        if (n == "generated") s.generated = a.Value(i);
    }
}

void ReadSeasonVenueAttrs(const XmlAttributes& a) {
    MoxtnSeason& s = *gReader.season;
    for (int i = 1; i <= a.Count(); ++i) {
        const std::string n = LowerAttr(a, i);
        if (n == "type") s.venueType = a.Value(i);
        if (n == "ncaadivision") s.division = a.Value(i);
    }
}

void ReadTeamRecord(TeamTallies& t, int category, int site, const std::string& value) {
    int w = 0, l = 0, tie = 0;
    std::sscanf(value.c_str(), "%d-%d-%d", &w, &l, &tie);
    t.At(category, site, kResultWon) = w;
    t.At(category, site, kResultLost) = l;
    t.At(category, site, kResultTied) = tie;
}

void ReadSeasonTeamAttrs(const XmlAttributes& a) {
    MoxtnSeason& s = *gReader.season;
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
        if (n == "season") s.label = v;
        for (const TeamRecordAttr& r : kTeamRecords)
            if (n == r.name) ReadTeamRecord(s.tallies, r.category, r.site, std::string(v));
    }
}

void ReadSeasonPlayerAttrs(const XmlAttributes& a) {
    SeasonModule().elementContext = "player";
    gReader.scratch = SeasonPlayerRecord{};
    for (int i = 1; i <= a.Count(); ++i)
        if (LowerAttr(a, i) == "name") SetField(gReader.scratch.name, a.Value(i));
}

SeasonPlayerRecord& Target() {
    return SeasonModule().elementContext == "team" ? gReader.season->totals : gReader.scratch;
}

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

void ReadSeasonSinglesAttrs(const XmlAttributes& a) {
    SeasonPlayerRecord& r = Target();
    ReadGroupAttrs(a, r.singles[0], r.singlesTour, r.confSingles);
}

void ReadSeasonDoublesAttrs(const XmlAttributes& a) {
    SeasonPlayerRecord& r = Target();
    ReadGroupAttrs(a, r.doubles[0], r.doublesTour, r.confDoubles);
}

// Counts before "pair" go to position 0, the overall counts. A position
// outside the format's range stops the element: its later counts are
// dropped rather than stored in a position that does not exist.
void ReadPairAttrs(const XmlAttributes& a, WltCount* byPosition, int positions) {
    int position = 0;
    for (int i = 1; i <= a.Count(); ++i) {
        const std::string n = LowerAttr(a, i);
        const int v = ToInt(a.Value(i));
        if (n == "pair") {
            position = v;
            if (position < 0 || position > positions) return;
        }
        if (n == "won") byPosition[position].won = v;
        if (n == "lost") byPosition[position].lost = v;
        if (n == "tied") byPosition[position].tied = v;
    }
}

void ReadSeasonSinglesPairAttrs(const XmlAttributes& a) { ReadPairAttrs(a, Target().singles, kSinglesPositions); }

void ReadSeasonDoublesPairAttrs(const XmlAttributes& a) { ReadPairAttrs(a, Target().doubles, kDoublesPositions); }

}  // namespace

// ---------------------------------------------------------------- writing

void WriteSeasonXmlBody(std::FILE* f, const char* rootName) {
    XmlOpenElement(f, rootName);
    XmlStrAttr(f, "source", seasonfile::kSource);
    XmlStrAttr(f, "version", seasonfile::kVersion);
    XmlStrAttr(f, "date", platform::ShortDateToday());
    XmlEndStartTag(f);
    WriteSeasonVenueXml(f, "venue");
    WriteSeasonTeamXml(f, "team");
    WriteSeasonTotalsXml(f, "totals");
    WriteSeasonPlayersXml(f, "player");
    XmlCloseElement(f, rootName);
}

void WriteSeasonVenueXml(std::FILE* f, const char* elementName) {
    XmlOpenElement(f, elementName);
    XmlStrAttr(f, "type", gWriting->venueType);
    XmlStrAttr(f, "ncaadivision", gWriting->division);
    XmlCloseLeaf(f, elementName);
}

void WriteSeasonTeamXml(std::FILE* f, const char* elementName) {
    const MoxtnSeason& s = *gWriting;
    XmlOpenElement(f, elementName);
    XmlStrAttr(f, "code", FieldText(s.team.code));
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

void WriteSeasonTotalsXml(std::FILE* f, const char* elementName) {
    XmlOpenElement(f, elementName);
    XmlIntAttr(f, "mp", gWriting->totals.mp);
    XmlEndStartTag(f);
    WriteSeasonWltXml(f, gWriting->totals);
    XmlCloseParent(f, elementName);
}

void WriteSeasonPlayersXml(std::FILE* f, const char* elementName) {
    for (int i = 0; i < gWriting->PlayerCount(); ++i) {
        const SeasonPlayerRecord& r = *gWriting->PlayerAt(i);
        const std::string name(FieldText(r.name));
        XmlOpenElement(f, elementName);
        XmlStrAttr(f, "name", name);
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

void WriteSeasonWltXml(std::FILE* f, const SeasonPlayerRecord& r) {
    WriteWltGroup(f, "singles", "singles_pair", r.singles, kSinglesPositions, r.singlesTour, r.confSingles);
    WriteWltGroup(f, "doubles", "doubles_pair", r.doubles, kDoublesPositions, r.doublesTour, r.confDoubles);
}

std::string SeasonXmlText(MoxtnSeason& season, bool escaping) {
    XmlTextBuffer buffer;
    return BuildSeasonXml(buffer, season, escaping) ? buffer.Text() : std::string();
}

bool WriteSeasonXml(MoxtnSeason& season, const std::string& path, std::string* error) {
    return SaveSeasonXml(season, path, true, error);
}

bool CompileAndWriteSeasonXml(const MainOptions& options, MoxtnSeason& season, const std::string& path,
                              std::string* error) {
    // Nothing is compiled for a folder that cannot take the file.
    if (!platform::FolderReady(platform::FolderOf(path)) ||
        !std::filesystem::is_directory(std::filesystem::path(platform::FolderOf(path)))) {
        if (error) *error = "The season file " + path + " cannot be created: its folder does not exist.";
        return false;
    }
    LeftOutRun leftOut("Season capture");
    CompileSeason(options, season, std::string(FieldText(season.team.id)));
    if (!SaveSeasonXml(season, path, false, error)) return false;
    leftOut.Finish("");
    return true;
}

// ---------------------------------------------------------------- reading

void RebuildSeasonTotals(MoxtnSeason& season) {
    // Singles positions 7 to 10, the conference counts and the doubles
    // positions are not summed: the rebuilt record carries the overall and
    // tournament counts of both kinds and the first six singles positions.
    constexpr int kSummedSinglesPositions = 6;
    SeasonPlayerRecord totals{};
    SetField(totals.name, "Totals");
    for (int i = 0; i < season.PlayerCount(); ++i) {
        const SeasonPlayerRecord& r = *season.PlayerAt(i);
        for (int k = 0; k <= kSummedSinglesPositions; ++k) AddWltCount(totals.singles[k], r.singles[k]);
        AddWltCount(totals.singlesTour, r.singlesTour);
        AddWltCount(totals.doubles[0], r.doubles[0]);
        AddWltCount(totals.doublesTour, r.doublesTour);
    }
    // Both partners carry each doubles result.
    HalveWlt(totals.doubles[0]);
    HalveWlt(totals.doublesTour);
    season.totals = totals;
}

void TdmodSeason::parseSeasonBeginElement(const std::string& rawName, const XmlAttributes& a) {
    const std::string name = LowerText(rawName);
    if (name == seasonfile::kRoot) gReader.started = true;
    if (!gReader.started || gReader.season == nullptr) return;
    if (name == seasonfile::kRoot) ReadSeasonRootAttrs(a);
    if (name == "venue") ReadSeasonVenueAttrs(a);
    if (name == "team") ReadSeasonTeamAttrs(a);
    if (name == "player") ReadSeasonPlayerAttrs(a);
    if (name == "singles") ReadSeasonSinglesAttrs(a);
    if (name == "doubles") ReadSeasonDoublesAttrs(a);
    if (name == "singles_pair") ReadSeasonSinglesPairAttrs(a);
    if (name == "doubles_pair") ReadSeasonDoublesPairAttrs(a);
}

void TdmodSeason::parseSeasonEndElement(const std::string& rawName) {
    if (gReader.season == nullptr) return;
    const std::string name = LowerText(rawName);
    if (name == seasonfile::kRoot) {
        if (gReader.started) gReader.success = true;
        if (gReader.season->PlayerCount() > 0) RebuildSeasonTotals(*gReader.season);
        gReader.started = false;
    } else if (name == "team") {
        elementContext.clear();
    } else if (name == "player") {
        elementContext.clear();
        SetField(gReader.scratch.label, gReader.season->label);
        GalListAddRecord(&gReader.season->players, gReader.scratch);
    }
}

bool ParseSeasonXml(MoxtnSeason& season, std::string_view text, bool reset) {
    TdmodSeason& module = SeasonModule();
    gReader.started = false;
    gReader.success = false;
    gReader.season = &season;
    if (reset) ResetSeason(season);
    module.parseSeason.OnBegin = [&module](const std::string& n, const XmlAttributes& a) {
        module.parseSeasonBeginElement(n, a);
    };
    module.parseSeason.OnEnd = [&module](const std::string& n) { module.parseSeasonEndElement(n); };
    struct Done {
        ~Done() { gReader.season = nullptr; }
    } done;
    module.parseSeason.Parse(text);
    return gReader.success;
}

bool ReadSeasonXml(MoxtnSeason& season, const std::string& path, bool reset, std::string* error) {
    thread_local std::string bytes;
    std::string why;
    if (!platform::ReadFileInto(path, bytes, kMaxSeasonFileBytes, &why)) {
        if (reset) ResetSeason(season);
        if (error) *error = "The season file " + path + " cannot be read" + (why.empty() ? "" : " (" + why + ")") + ".";
        return false;
    }
    const bool ok = ParseSeasonXml(season, bytes, reset);
    if (!ok && error) *error = "The season file " + path + " is damaged: it ends before its last element.";
    return ok;
}
