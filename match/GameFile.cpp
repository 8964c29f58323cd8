#include "match/GameFile.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string_view>

#include "common/PersonNames.h"
#include "common/ToInt.h"
#include "common/XmlDataFile.h"
#include "common/XmlWriter.h"
#include "match/MoxtnGame.h"
#include "platform/core/AsciiCase.h"
#include "platform/core/Clock.h"
#include "platform/core/FileAsRead.h"
#include "platform/core/Files.h"
#include "season/MoxConfiguration.h"

namespace {

// Attribute wrap: a line break, the element's indentation and 8 blanks.
constexpr int kWrap = 8;

template <std::size_t N>
void StrField(std::FILE* f, XmlName name, const char (&field)[N]) {
    XmlStrAttr(f, name, FieldText(field));
}

void FlagAttr(std::FILE* f, XmlName name, unsigned flag) { XmlStrAttr(f, name, flag ? "Y" : "N"); }

// A list of texts ("officials", "notes"): a parent even when every entry is
// blank, with an element per non-blank entry holding it in attribute `attr`.
template <int N, std::size_t M>
void WriteTextList(std::FILE* f, XmlName list, XmlName item, XmlName attr, const char (&entries)[N][M]) {
    XmlOpenElement(f, list);
    XmlEndStartTag(f);
    for (const auto& e : entries) {
        if (FieldBlank(e)) continue;
        XmlOpenElement(f, item);
        StrField(f, attr, e);
        XmlCloseLeaf(f, item);
    }
    XmlCloseParent(f, list);
}

// "singles" or "doubles" of a statistics block: the overall counts, and as
// children the flights with any count; a parent also when no flight has one.
void WriteWltGroup(std::FILE* f, XmlName name, XmlName pairName, const WltCount& overall, const WltCount* flights,
                   int count) {
    XmlOpenElement(f, name);
    XmlIntAttr(f, "won", overall.won);
    XmlIntAttr(f, "lost", overall.lost);
    XmlIntAttr(f, "tied", overall.tied);
    XmlEndStartTag(f);
    for (int i = 0; i < count; ++i) {
        const WltCount& c = flights[i];
        if (c.won == 0 && c.lost == 0 && c.tied == 0) continue;
        XmlOpenElement(f, pairName);
        XmlIntAttr(f, "pair", i + 1);
        XmlIntAttr(f, "won", c.won);
        XmlIntAttr(f, "lost", c.lost);
        XmlIntAttr(f, "tied", c.tied);
        XmlCloseLeaf(f, pairName);
    }
    XmlCloseParent(f, name);
}

// Set and tie-break attributes of one side: set k only when either side's
// set k is non-zero, tie-break k only when either side's tie-break k is.
void WriteSetAttrs(std::FILE* f, const int (&sets)[2][kSetsPerLine], const int (&ties)[2][kSetsPerLine], int side) {
    static constexpr XmlName kSetNames[] = {"set_1", "set_2", "set_3", "set_4", "set_5"};
    static constexpr XmlName kTieNames[] = {"tie_1", "tie_2", "tie_3", "tie_4", "tie_5"};
    static_assert(std::size(kSetNames) == kSetsPerLine && std::size(kTieNames) == kSetsPerLine);
    for (int k = 0; k < kSetsPerLine; ++k) {
        if (sets[0][k] != 0 || sets[1][k] != 0) XmlIntAttr(f, kSetNames[k], sets[side][k]);
        if (ties[0][k] != 0 || ties[1][k] != 0) XmlIntAttr(f, kTieNames[k], ties[side][k]);
    }
}

// The name written for one player of a line: the typed name when the uni is
// blank, else the name of the side's line-up entry of that uni.
std::string_view LinePlayerName(MoxtnGame& match, int side, const char (&uni)[4], const char (&typed)[21]) {
    if (FieldBlank(uni)) return FieldText(typed);
    const std::string u(FieldText(uni));
    const MatchPlayerRecord* p = match.FindPlayerByUni(side, u.c_str(), true);
    return FieldText(p->name);
}

// The attributes of player k (0-based) of a side: "uni" and "name" on a
// singles line, "uni_1", "name_2" and so on on a doubles line.
struct PlayerAttrNames {
    std::string_view uni;
    std::string_view name;
};

PlayerAttrNames PlayerAttrs(int perSide, int k) {
    static constexpr PlayerAttrNames kSingles = {"uni", "name"};
    static constexpr PlayerAttrNames kDoubles[] = {{"uni_1", "name_1"}, {"uni_2", "name_2"}};
    return perSide == 1 ? kSingles : kDoubles[k & 1];
}

// The reader compares element and attribute names in lower case; every name
// it knows is plain ASCII, so folding A-Z is all that takes. The folded name
// lives in a small buffer of its own (no allocation per name); a name too
// long for it is left as it is, as it cannot be any of the short names known.
class LowerName {
public:
    explicit LowerName(std::string_view raw) {
        if (raw.size() > sizeof folded_) {
            view_ = raw;
            return;
        }
        for (std::size_t i = 0; i < raw.size(); ++i) folded_[i] = platform::AsciiLower(raw[i]);
        view_ = std::string_view(folded_, raw.size());
    }
    LowerName(const LowerName&) = delete;
    LowerName& operator=(const LowerName&) = delete;

    std::string_view view() const { return view_; }
    friend bool operator==(const LowerName& a, std::string_view b) { return a.view_ == b; }

private:
    char folded_[32];
    std::string_view view_;
};

bool YFlag(std::string_view v) { return !v.empty() && v[0] == 'Y'; }

// Reads "set_1".."set_5", "tie_1".."tie_5"; true when attr was one of them.
bool ReadSetAttr(std::string_view attr, std::string_view value, int (&sets)[2][kSetsPerLine],
                 int (&ties)[2][kSetsPerLine], int side) {
    if (attr.size() != 5 || attr[3] != '_' || attr[4] < '1' || attr[4] > '5') return false;
    const int k = attr[4] - '1';
    if (attr.compare(0, 3, "set") == 0) {
        sets[side][k] = ToInt(value);
        return true;
    }
    if (attr.compare(0, 3, "tie") == 0) {
        ties[side][k] = ToInt(value);
        return true;
    }
    return false;
}

void ReadGameRootAttrs(MoxtnGame& g, const XmlAttributes& a) {
    for (int i = 1; i <= a.Count(); ++i) {
        const LowerName n(a.Name(i));
        const std::string_view v = a.Value(i);
        if (n == "source")
            g.source = v;
        else if (n == "version")
            g.version = v;
        else if (n == "generated")
            g.generated = v;
    }
}

// The teams' ids and names and the texts of when and where the match is
// played; false when n names none of them.
bool ReadVenueTextAttr(MoxtnGame& g, const LowerName& n, std::string_view v) {
    if (n == "visid")
        SetField(g.team[0].id, v);
    else if (n == "visname")
        SetField(g.team[0].name, v);
    else if (n == "homeid")
        SetField(g.team[1].id, v);
    else if (n == "homename")
        SetField(g.team[1].name, v);
    else if (n == "date")
        SetField(g.date, v);
    else if (n == "location")
        SetField(g.location, v);
    else if (n == "arena")
        SetField(g.arena, v);
    else if (n == "time")
        SetField(g.time, v);
    else if (n == "duration")
        SetField(g.duration, v);
    else if (n == "schednote")
        SetField(g.schedNote, v);
    else if (n == "tournamentname")
        SetField(g.tourName, v);
    else
        return false;
    return true;
}

// The "Y" flags of the kind of match; false when n names none of them.
bool ReadVenueFlagAttr(MoxtnGame& g, const LowerName& n, std::string_view v) {
    static constexpr struct {
        std::string_view name;
        std::uint8_t MoxGame::*flag;
    } kFlags[] = {
        {"leaguegame", &MoxGame::league},     {"regiongame", &MoxGame::region},     {"neutralgame", &MoxGame::neutral},
        {"nitegame", &MoxGame::nite},         {"postseason", &MoxGame::postSeason}, {"forcehome", &MoxGame::forceHome},
        {"tournament", &MoxGame::tournament},
    };
    for (const auto& f : kFlags) {
        if (n == f.name) {
            g.*f.flag = YFlag(v);
            return true;
        }
    }
    return false;
}

// The attendance, the forfeit and the final scores.
void ReadVenueOutcomeAttr(MoxtnGame& g, const LowerName& n, std::string_view v) {
    if (n == "attend") {
        // Attendance is a count: a negative value from an old or
        // damaged file is taken as none.
        const int att = ToInt(v);
        g.attendance = att < 0 ? 0 : att;
    } else if (n == "forfeitby")
        g.forfeitby = v.empty() ? 0 : v[0];
    else if (n == "forfeitkeep")
        g.forfeitKeep = ToInt(v) != 0;
    else if (n == "vfinal")
        g.finalScore[0] = ToInt(v);
    else if (n == "hfinal")
        g.finalScore[1] = ToInt(v);
}

void ReadGameVenueAttrs(MoxtnGame& g, const XmlAttributes& a) {
    for (int i = 1; i <= a.Count(); ++i) {
        const LowerName n(a.Name(i));
        const std::string_view v = a.Value(i);
        if (ReadVenueTextAttr(g, n, v) || ReadVenueFlagAttr(g, n, v)) continue;
        ReadVenueOutcomeAttr(g, n, v);
    }
}

void ReadGameRulesAttrs(MoxtnGame& g, const XmlAttributes& a) {
    for (int i = 1; i <= a.Count(); ++i) {
        const LowerName n(a.Name(i));
        const std::string_view v = a.Value(i);
        if (n == "prds")
            g.periods = ToInt(v);
        else if (n == "doublesone")
            g.doublesone = ToInt(v) != 0;
        else if (n == "doublestwo")
            g.doublestwo = ToInt(v) != 0;
        else if (n == "indivonly")
            g.indivonly = ToInt(v) != 0;
        else if (n == "suspended")
            g.suspended = ToInt(v) != 0;
        else if (n == "format")
            g.format = ToInt(v);
        else if (n == "squash")
            g.squash = ToInt(v);
        else if (n == "sandvb")
            g.sandvb = ToInt(v);
        else if (n == "indwlt")
            g.indwlt = ToInt(v);
    }
}

// One entry of a list of texts ("official", "note"): attribute `attr` fills
// entry `next`, which then moves on; entries beyond the list are skipped.
template <int N, std::size_t M>
void ReadTextEntryAttrs(int& next, char (&entries)[N][M], const char* attr, const XmlAttributes& a) {
    if (next < 0 || next >= N) return;
    for (int i = 1; i <= a.Count(); ++i)
        if (LowerName(a.Name(i)) == attr) SetField(entries[next], a.Value(i));
    ++next;
}

void ReadGameOfficialAttrs(MoxtnGame& g, const XmlAttributes& a) {
    ReadTextEntryAttrs(g.rdOfficials, g.officials, "name", a);
}

void ReadGameNoteAttrs(MoxtnGame& g, const XmlAttributes& a) { ReadTextEntryAttrs(g.rdNotes, g.notes, "text", a); }

void ReadGameTeamAttrs(MoxtnGame& g, const XmlAttributes& a) {
    for (int i = 1; i <= a.Count(); ++i) {
        const LowerName n(a.Name(i));
        const std::string_view v = a.Value(i);
        const int s = g.rdSide & 1;
        if (n == "vh") {
            g.rdSide = v == "H" ? 1 : 0;
            g.rdPlayer = 0;
        } else if (n == "id")
            SetField(g.team[s].id, v);
        else if (n == "name")
            SetField(g.team[s].name, v);
        else if (n == "code")
            SetField(g.team[s].code, v);
        else if (n == "record")
            SetField(g.recordText[s], v);
        else if (n == "rank")
            g.natRank[s] = ToInt(v);
        else if (n == "rankreg")
            g.regRank[s] = ToInt(v);
    }
}

void ReadGamePlayerAttrs(MoxtnGame& g, const XmlAttributes& a) {
    // Players beyond the 64 entries of a side are skipped.
    if (g.rdPlayer < 0 || g.rdPlayer >= kLineupSize) return;
    MatchPlayerRecord& p = g.players[g.rdSide & 1][g.rdPlayer];
    for (int i = 1; i <= a.Count(); ++i) {
        const LowerName n(a.Name(i));
        const std::string_view v = a.Value(i);
        if (n == "uni")
            SetField(p.uni, v);
        else if (n == "code")
            SetField(p.code, v);
        else if (n == "name")
            SetField(p.name, v);
        else if (n == "gp")
            p.gp = ToInt(v);
        else if (n == "gs")
            p.gs = ToInt(v);
        else if (n == "pos")
            SetField(p.oldPos, v);
        else if (n == "oncourt")
            p.oncourt = YFlag(v);
    }
}

template <typename Line, int Count>
Line* CurrentLine(MoxtnGame& g, Line (&lines)[Count]) {
    if (g.rdLine < 0 || g.rdLine >= Count) return nullptr;
    return &lines[g.rdLine];
}

template <typename Line, int Count>
void ReadLineMatchAttrs(MoxtnGame& g, Line (&lines)[Count], const XmlAttributes& a) {
    for (int i = 1; i <= a.Count(); ++i) {
        const LowerName n(a.Name(i));
        const std::string_view v = a.Value(i);
        if (n == "match") {
            // Line numbers outside the table select no line.
            const long long number = ToInt(v);
            g.rdLine = number >= 1 && number <= Count ? static_cast<int>(number - 1) : -1;
            continue;
        }
        Line* line = CurrentLine(g, lines);
        if (line == nullptr) continue;  // a line number outside the table
        if (n == "order")
            line->order = ToInt(v);
        else if (n == "asflight")
            SetField(line->asflight, v);
        else if (n == "touropp")
            SetField(line->touropp, v);
    }
}

void ReadSinglesMatchAttrs(MoxtnGame& g, const XmlAttributes& a) { ReadLineMatchAttrs(g, g.singles, a); }
void ReadDoublesMatchAttrs(MoxtnGame& g, const XmlAttributes& a) { ReadLineMatchAttrs(g, g.doubles, a); }

// Player k (0-based) of a side named by a score attribute: "uni" or "name"
// on a singles line, "uni_1", "name_2" and so on on a doubles line; -1 when
// the attribute is not `base` of any player.
int PlayerAttrIndex(std::string_view attr, std::string_view PlayerAttrNames::*base, int perSide) {
    for (int k = 0; k < perSide; ++k)
        if (attr == PlayerAttrs(perSide, k).*base) return k;
    return -1;
}

template <int Players, int Count>
void ReadLineScoreAttrs(MoxtnGame& g, LineRecord<Players> (&lines)[Count], const XmlAttributes& a) {
    constexpr int kPerSide = Players / 2;
    LineRecord<Players>* line = CurrentLine(g, lines);
    if (line == nullptr) return;
    int side = 0;
    for (int i = 1; i <= a.Count(); ++i) {
        const LowerName n(a.Name(i));
        const std::string_view v = a.Value(i);
        int k = -1;
        if (n == "vh")
            side = v == "H" ? 1 : 0;
        else if ((k = PlayerAttrIndex(n.view(), &PlayerAttrNames::uni, kPerSide)) >= 0)
            SetField(line->uni[kPerSide * side + k], v);
        else if ((k = PlayerAttrIndex(n.view(), &PlayerAttrNames::name, kPerSide)) >= 0)
            SetField(line->name[kPerSide * side + k], v);
        else if (n == "team")
            SetField(line->teamId[side], v);
        else if (n == "info")
            SetField(line->info[side], v);
        else if (n == "ranknat")
            line->natRank[side] = ToInt(v);
        else if (n == "rankreg")
            line->regRank[side] = ToInt(v);
        else
            ReadSetAttr(n.view(), v, line->sets, line->ties, side);
    }
}

void ReadSinglesScoreAttrs(MoxtnGame& g, const XmlAttributes& a) { ReadLineScoreAttrs(g, g.singles, a); }
void ReadDoublesScoreAttrs(MoxtnGame& g, const XmlAttributes& a) { ReadLineScoreAttrs(g, g.doubles, a); }

// One entry of a tournament table: "id" and "name" fill entry `next`, which
// then moves on; entries beyond the table are skipped.
template <typename Entry, int N, std::size_t I, std::size_t M>
void ReadTourEntryAttrs(int& next, Entry (&entries)[N], char (Entry::*id)[I], char (Entry::*name)[M],
                        const XmlAttributes& a) {
    if (next < 0 || next >= N) return;
    Entry& e = entries[next];
    for (int i = 1; i <= a.Count(); ++i) {
        const LowerName n(a.Name(i));
        if (n == "id")
            SetField(e.*id, a.Value(i));
        else if (n == "name")
            SetField(e.*name, a.Value(i));
    }
    ++next;
}

void ReadTourTeamAttrs(MoxtnGame& g, const XmlAttributes& a) {
    ReadTourEntryAttrs(g.rdTourTeams, g.tourTeams, &TourTeamRecord::id, &TourTeamRecord::name, a);
}

void ReadTourPlayerAttrs(MoxtnGame& g, const XmlAttributes& a) {
    ReadTourEntryAttrs(g.rdTourPlayers, g.tourPlayers, &TourPlayerRecord::teamId, &TourPlayerRecord::name, a);
}

}  // namespace

// ---------------------------------------------------------------- writing

void WriteWltRecords(std::FILE* f, const MatchPlayerStats& stats) {
    WriteWltGroup(f, "singles", "singles_pair", stats.singles, stats.singlesByFlight, kSinglesFlights);
    WriteWltGroup(f, "doubles", "doubles_pair", stats.doubles, stats.doublesByFlight, kDoublesFlights);
}

void WriteGameVenue(std::FILE* f, MoxtnGame& g, const std::string& name) {
    XmlOpenElement(f, "venue");
    XmlStrAttr(f, "gameid", name);
    XmlContentIndent(f, kWrap);
    StrField(f, "visid", g.team[0].id);
    StrField(f, "visname", g.team[0].name);
    XmlContentIndent(f, kWrap);
    StrField(f, "homeid", g.team[1].id);
    StrField(f, "homename", g.team[1].name);
    XmlContentIndent(f, kWrap);
    StrField(f, "date", g.date);
    StrField(f, "location", g.location);
    StrField(f, "arena", g.arena);
    XmlContentIndent(f, kWrap);
    StrField(f, "time", g.time);
    StrField(f, "duration", g.duration);
    StrField(f, "schednote", g.schedNote);
    XmlIntAttr(f, "attend", std::max(0, g.attendance));
    XmlContentIndent(f, kWrap);
    FlagAttr(f, "leaguegame", g.league);
    FlagAttr(f, "regiongame", g.region);
    FlagAttr(f, "neutralgame", g.neutral);
    FlagAttr(f, "nitegame", g.nite);
    FlagAttr(f, "postseason", g.postSeason);
    FlagAttr(f, "forcehome", g.forceHome);
    if (g.IsForfeited()) {
        XmlContentIndent(f, kWrap);
        XmlIntAttr(f, "vfinal", g.finalScore[0]);
        XmlIntAttr(f, "hfinal", g.finalScore[1]);
        XmlCharAttr(f, "forfeitby", g.forfeitby);
        XmlIntAttr(f, "forfeitkeep", g.forfeitKeep ? 1 : 0);
    }
    XmlContentIndent(f, kWrap);
    FlagAttr(f, "tournament", g.tournament);
    StrField(f, "tournamentname", g.tourName);
    XmlEndStartTag(f);

    WriteTextList(f, "officials", "official", "name", g.officials);

    XmlOpenElement(f, "rules");
    XmlIntAttr(f, "doublesone", g.doublesone ? 1 : 0);
    XmlIntAttr(f, "doublestwo", g.doublestwo ? 1 : 0);
    XmlIntAttr(f, "indivonly", g.indivonly ? 1 : 0);
    XmlIntAttr(f, "suspended", g.suspended ? 1 : 0);
    XmlIntAttr(f, "format", g.format);
    XmlIntAttr(f, "squash", g.squash);
    XmlIntAttr(f, "sandvb", g.sandvb);
    XmlIntAttr(f, "indwlt", g.indwlt);
    XmlCloseLeaf(f, "rules");

    WriteTextList(f, "notes", "note", "text", g.notes);
    XmlCloseParent(f, "venue");
}

void WriteGamePlayers(std::FILE* f, MoxtnGame& g, int side) {
    for (int i = 0; i < kLineupSize; ++i) {
        MatchPlayerRecord& p = g.players[side][i];
        if (FieldBlank(p.uni)) continue;
        const bool nonZero = p.stats.IsNonZero();
        p.gp = nonZero ? 1 : 0;
        XmlOpenElement(f, "player");
        StrField(f, "uni", p.uni);
        StrField(f, "code", p.code);
        StrField(f, "name", p.name);
        // The normalised name is padded to its width; the attribute is written
        // right-trimmed.
        XmlStrAttr(f, "checkname", std::string_view(NormalizeName(FieldText(p.name))));
        XmlIntAttr(f, "gp", p.gp);
        if (nonZero) {
            XmlEndStartTag(f);
            WriteWltRecords(f, p.stats);
            XmlCloseParent(f, "player");
        } else {
            XmlCloseLeaf(f, "player");
        }
    }
}

void WriteGameTeam(std::FILE* f, MoxtnGame& g, int side) {
    XmlOpenElement(f, "team");
    XmlStrAttr(f, "vh", side == 0 ? "V" : "H");
    StrField(f, "id", g.team[side].id);
    StrField(f, "name", g.team[side].name);
    StrField(f, "code", g.team[side].code);
    StrField(f, "record", g.recordText[side]);
    XmlIntAttr(f, "rank", g.natRank[side]);
    XmlIntAttr(f, "rankreg", g.regRank[side]);
    XmlEndStartTag(f);
    XmlOpenElement(f, "totals");
    XmlEndStartTag(f);
    WriteWltRecords(f, g.totals[side].stats);
    XmlCloseParent(f, "totals");
    WriteGamePlayers(f, g, side);
    XmlCloseParent(f, "team");
}

namespace {

void WriteLineHead(std::FILE* f, XmlName name, int number, int order, const char (&asflight)[9],
                   const char (&touropp)[23]) {
    XmlOpenElement(f, name);
    XmlIntAttr(f, "match", number);
    XmlIntAttr(f, "order", order);
    StrField(f, "asflight", asflight);
    StrField(f, "touropp", touropp);
    XmlEndStartTag(f);
}

template <typename Line>
void WriteRanksAndSets(std::FILE* f, const MoxtnGame& g, const Line& line, int side) {
    if (!FieldBlank(line.info[side])) StrField(f, "info", line.info[side]);
    if (line.natRank[side] != 0) XmlIntAttr(f, "ranknat", line.natRank[side]);
    if (line.regRank[side] != 0) XmlIntAttr(f, "rankreg", line.regRank[side]);
    if (g.tournament) XmlContentIndent(f, kWrap);
    WriteSetAttrs(f, line.sets, line.ties, side);
}

// One line with data as a "<kind>_match" element with a "<kind>_score" child
// per side.
template <int Players>
void WriteLine(std::FILE* f, MoxtnGame& g, const LineRecord<Players>& line, int n, XmlName matchName,
               XmlName scoreName) {
    constexpr int kPerSide = Players / 2;
    WriteLineHead(f, matchName, n + 1, line.order, line.asflight, line.touropp);
    for (int side = 0; side < 2; ++side) {
        XmlOpenElement(f, scoreName);
        XmlStrAttr(f, "vh", side == 0 ? "V" : "H");
        if (!FieldBlank(line.teamId[side])) StrField(f, "team", line.teamId[side]);
        for (int k = 0; k < kPerSide; ++k) {
            const int p = kPerSide * side + k;
            const PlayerAttrNames names = PlayerAttrs(kPerSide, k);
            StrField(f, names.uni, line.uni[p]);
            XmlStrAttr(f, names.name, LinePlayerName(g, side, line.uni[p], line.name[p]));
        }
        WriteRanksAndSets(f, g, line, side);
        XmlCloseLeaf(f, scoreName);
    }
    XmlCloseParent(f, matchName);
}

}  // namespace

// The texts a match's lines and tournament tables were last written as, each
// with what it was written from. A text is written again as it stands while
// what it was written from is byte for byte the same: a line's text depends
// on the line, its place, the writer state, the tournament switch and its
// sides' line-ups (its player names are looked up there).
struct SavedLineTexts {
    // A line-up entry as the line writers read it.
    struct LineupKey {
        char uni[sizeof(MatchPlayerRecord::uni)];
        char name[sizeof(MatchPlayerRecord::name)];
    };

    template <int Players, int Count>
    struct Table {
        XmlWriterState writer{};  // the state the texts were written under
        bool known[Count]{};
        LineRecord<Players> from[Count]{};
        std::string text[Count];

        void Forget() { std::fill(std::begin(known), std::end(known), false); }
        // Forgets every text unless it was written under `state`.
        void Under(const XmlWriterState& state) {
            if (writer == state) return;
            Forget();
            writer = state;
        }
    };

    bool tournament = false;
    LineupKey lineups[2][kLineupSize + 1]{};
    Table<2, kSinglesLines> singles;
    Table<4, kDoublesLines> doubles;

    XmlWriterState tourWriter{};
    bool tourKnown = false;
    TourTeamRecord tourTeams[kTourTeams]{};
    TourPlayerRecord tourPlayers[kTourPlayers]{};
    std::string tourText;

    using Lineups = LineupKey[2][kLineupSize + 1];

    static void TakeLineups(const MoxtnGame& g, Lineups& out) {
        for (int side = 0; side < 2; ++side)
            for (int i = 0; i <= kLineupSize; ++i) {
                std::memcpy(out[side][i].uni, g.players[side][i].uni, sizeof out[side][i].uni);
                std::memcpy(out[side][i].name, g.players[side][i].name, sizeof out[side][i].name);
            }
    }
    // Forgets the lines' texts when what they all depend on has changed.
    void Check(const MoxtnGame& g) {
        Lineups now;
        TakeLineups(g, now);
        if (tournament == (g.tournament != 0) && std::memcmp(now, lineups, sizeof now) == 0) return;
        singles.Forget();
        doubles.Forget();
    }
    // Keeps the line-ups as the lines were written with (writing a line
    // enters a uni the line-up lacks).
    void Keep(const MoxtnGame& g) {
        tournament = g.tournament != 0;
        TakeLineups(g, lineups);
    }
};

MoxtnGame::SavedTextSlot::SavedTextSlot() = default;
MoxtnGame::SavedTextSlot::~SavedTextSlot() = default;
MoxtnGame::SavedTextSlot::SavedTextSlot(const SavedTextSlot&) {}
MoxtnGame::SavedTextSlot& MoxtnGame::SavedTextSlot::operator=(const SavedTextSlot& other) {
    if (this != &other) texts_.reset();
    return *this;
}

SavedLineTexts& MoxtnGame::SavedTextSlot::Get() {
    if (!texts_) texts_ = std::make_unique<SavedLineTexts>();
    return *texts_;
}

void MoxtnGame::SavedTextSlot::Reset() { texts_.reset(); }

namespace {

// A table of lines: the container, and in it each line with data (see
// WriteLine). The container is a parent even when nothing is listed in it:
// start tag and end tag on lines of their own. With saved texts, a line that
// has not changed since its text was written is written as that text.
template <int Players, int Count>
void WriteLineMatches(std::FILE* f, MoxtnGame& g, LineRecord<Players> (&lines)[Count], XmlName container,
                      XmlName matchName, XmlName scoreName, SavedLineTexts::Table<Players, Count>* saved = nullptr) {
    if (saved != nullptr) saved->Under(gXmlWriter);
    XmlOpenElement(f, container);
    XmlEndStartTag(f);
    for (int n = 0; n < Count; ++n) {
        const LineRecord<Players>& line = lines[n];
        if (!LineHasData(line)) continue;
        if (saved == nullptr) {
            WriteLine(f, g, line, n, matchName, scoreName);
            continue;
        }
        const bool unchanged = saved->known[n] && std::memcmp(&saved->from[n], &line, sizeof line) == 0;
        if (XmlWriteKeptText(f, saved->text[n], unchanged, [&] { WriteLine(f, g, line, n, matchName, scoreName); }))
            continue;
        std::memcpy(static_cast<void*>(&saved->from[n]), &line, sizeof line);
        saved->known[n] = true;
    }
    XmlCloseParent(f, container);
}

// The entries of a tournament table with an id, each as an element with
// "id" and "name".
template <typename Entry, int N, std::size_t I, std::size_t M>
void WriteTourEntries(std::FILE* f, XmlName element, const Entry (&entries)[N], char (Entry::*id)[I],
                      char (Entry::*name)[M]) {
    for (const Entry& e : entries) {
        if (FieldBlank(e.*id)) continue;
        XmlOpenElement(f, element);
        StrField(f, "id", e.*id);
        StrField(f, "name", e.*name);
        XmlCloseLeaf(f, element);
    }
}

// The two tables of lines, with saved texts or without (null).
void WriteSinglesTable(std::FILE* f, MoxtnGame& g, SavedLineTexts* saved) {
    WriteLineMatches(f, g, g.singles, "singles_matches", "singles_match", "singles_score",
                     saved ? &saved->singles : nullptr);
}

void WriteDoublesTable(std::FILE* f, MoxtnGame& g, SavedLineTexts* saved) {
    WriteLineMatches(f, g, g.doubles, "doubles_matches", "doubles_match", "doubles_score",
                     saved ? &saved->doubles : nullptr);
}

}  // namespace

// The tournament tables are parents even when nothing is listed in them.
void WriteTournamentLists(std::FILE* f, MoxtnGame& g) {
    XmlOpenElement(f, "tournament");
    XmlEndStartTag(f);
    WriteTourEntries(f, "tourteam", g.tourTeams, &TourTeamRecord::id, &TourTeamRecord::name);
    WriteTourEntries(f, "tourplayer", g.tourPlayers, &TourPlayerRecord::teamId, &TourPlayerRecord::name);
    XmlCloseParent(f, "tournament");
}

namespace {

// The tournament tables, with saved texts or without (null): written as
// their saved text while they and the writer state are as they were when it
// was written.
void WriteTournamentTables(std::FILE* f, MoxtnGame& g, SavedLineTexts* saved) {
    if (saved == nullptr) {
        WriteTournamentLists(f, g);
        return;
    }
    const bool unchanged = saved->tourKnown && saved->tourWriter == gXmlWriter &&
                           std::memcmp(saved->tourTeams, g.tourTeams, sizeof g.tourTeams) == 0 &&
                           std::memcmp(saved->tourPlayers, g.tourPlayers, sizeof g.tourPlayers) == 0;
    const XmlWriterState state = gXmlWriter;
    if (XmlWriteKeptText(f, saved->tourText, unchanged, [&] { WriteTournamentLists(f, g); })) return;
    saved->tourWriter = state;
    std::memcpy(static_cast<void*>(saved->tourTeams), g.tourTeams, sizeof g.tourTeams);
    std::memcpy(static_cast<void*>(saved->tourPlayers), g.tourPlayers, sizeof g.tourPlayers);
    saved->tourKnown = true;
}

// Builds the whole file into buffer; false when the buffer has no stream.
// With saved texts (null: none), the parts that have not changed since they
// were written are written as those texts, and the texts of the others are
// kept for the next time.
bool BuildGameXml(XmlTextBuffer& buffer, MoxtnGame& g, const std::string& name, SavedLineTexts* saved) {
    std::FILE* f = buffer.file();
    if (f == nullptr) return false;

    // Two blanks per level, quoted integers; the escaping switch stays as it
    // is (off while a match is saved).
    XmlWriterReset();
    XmlOpenElement(f, "tngame");
    XmlStrAttr(f, "source", gConfig.title);
    XmlStrAttr(f, "version", "1.2.0");
    XmlStrAttr(f, "generated", platform::ShortDateToday());
    XmlEndStartTag(f);
    WriteGameVenue(f, g, name);
    WriteGameTeam(f, g, 0);
    WriteGameTeam(f, g, 1);
    // Saved texts are picked up from the buffer's own bytes.
    if (XmlBufferedSize(f) == std::string_view::npos) saved = nullptr;
    if (saved != nullptr) saved->Check(g);
    WriteSinglesTable(f, g, saved);
    WriteDoublesTable(f, g, saved);
    if (saved != nullptr) saved->Keep(g);
    if (g.tournament) WriteTournamentTables(f, g, saved);
    XmlCloseParent(f, "tngame");
    return !std::ferror(f);
}

}  // namespace

std::string GameXmlText(MoxtnGame& g, const std::string& name) {
    XmlTextBuffer buffer;
    return BuildGameXml(buffer, g, name, nullptr) ? buffer.Text() : std::string();
}

bool WriteGameXml(MoxtnGame& match, const std::string& path, const std::string& name, platform::FileAsRead& read,
                  std::string* error, bool* changed) {
    return SaveXmlDataFile(
        path, [&](XmlTextBuffer& buffer) { return BuildGameXml(buffer, match, name, &match.savedText.Get()); }, read,
        error, changed);
}

// ---------------------------------------------------------------- reading

TdmodGame::TdmodGame() {
    xmlParser.OnBegin = [this](const std::string& n, const XmlAttributes& a) { xmlParserBeginElement(n, a); };
    xmlParser.OnEnd = [this](const std::string& n) { xmlParserEndElement(n); };
}

void TdmodGame::xmlParserBeginElement(const std::string& rawName, const XmlAttributes& a) {
    if (match_ == nullptr || rootClosed_) return;
    const LowerName name(rawName);
    if (name == "tngame") {
        rootOpen_ = true;
        ReadGameRootAttrs(*match_, a);
        return;
    }
    if (!rootOpen_) return;
    MoxtnGame& g = *match_;
    if (name == "venue")
        ReadGameVenueAttrs(g, a);
    else if (name == "rules")
        ReadGameRulesAttrs(g, a);
    else if (name == "official")
        ReadGameOfficialAttrs(g, a);
    else if (name == "note")
        ReadGameNoteAttrs(g, a);
    else if (name == "team")
        ReadGameTeamAttrs(g, a);
    else if (name == "player")
        ReadGamePlayerAttrs(g, a);
    else if (name == "singles_match")
        ReadSinglesMatchAttrs(g, a);
    else if (name == "singles_score")
        ReadSinglesScoreAttrs(g, a);
    else if (name == "doubles_match")
        ReadDoublesMatchAttrs(g, a);
    else if (name == "doubles_score")
        ReadDoublesScoreAttrs(g, a);
    else if (name == "tourteam")
        ReadTourTeamAttrs(g, a);
    else if (name == "tourplayer")
        ReadTourPlayerAttrs(g, a);
}

void TdmodGame::xmlParserEndElement(const std::string& rawName) {
    if (match_ == nullptr || rootClosed_ || !rootOpen_) return;
    const LowerName name(rawName);
    if (name == "tngame") {
        rootClosed_ = true;
        rootOpen_ = false;
    } else if (name == "player") {
        // An entry without a uni is a free entry: the writer skips it, and a
        // player new to the match takes it over. A player element that gives
        // no uni therefore leaves its entry empty, with none of the other
        // values it gave, and the next player element fills the same entry.
        const int k = match_->rdPlayer;
        if (k < 0 || k >= kLineupSize) return;
        MatchPlayerRecord& p = match_->players[match_->rdSide & 1][k];
        if (FieldBlank(p.uni))
            p = MatchPlayerRecord{};
        else
            ++match_->rdPlayer;
    }
}

bool TdmodGame::Parse(MoxtnGame& match, const std::string& text) {
    match.rdOfficials = match.rdPlayer = match.rdSide = match.rdNotes = 0;
    match.rdLine = match.rdTourTeams = match.rdTourPlayers = 0;
    match_ = &match;
    rootOpen_ = false;
    rootClosed_ = false;
    struct Reset {
        MoxtnGame*& m;
        ~Reset() { m = nullptr; }
    } reset{match_};
    const XmlParseResult result = xmlParser.Parse(text);
    return rootClosed_ && !result.MarkupLost();
}

bool ReadGameXmlText(MoxtnGame& match, const std::string& text, const std::string& name) {
    const bool ok = dmodGame.Parse(match, text);
    if (ok) {
        match.fileName = name;
        match.ComputeStats();
    }
    return ok;
}

bool ReadGameXml(MoxtnGame& match, const std::string& path, const std::string& name, bool* exists, std::string* refusal,
                 platform::FileAsRead* asRead) {
    // Match files are read one after another (a season compile reads them
    // all): one buffer serves them, so a load allocates nothing for the
    // bytes. A rare large file does not keep it large.
    thread_local platform::FileSnapshot read;
    constexpr std::size_t kKeptBufferMax = std::size_t{4} << 20;
    struct Trim {
        ~Trim() {
            if (read.bytes.capacity() > kKeptBufferMax) std::string().swap(read.bytes);
        }
    } trim;
    if (refusal) refusal->clear();
    if (asRead) *asRead = {};
    if (!platform::ReadFileSnapshotInto(path, read, kMaxMatchFileBytes, refusal)) {
        const bool there =
            platform::FindFileCaseInsensitive(platform::FolderOf(path), platform::NameOf(path)).has_value();
        if (exists) *exists = there;
        if (asRead && !there) *asRead = platform::NothingReadAt(path);
        return false;
    }
    if (exists) *exists = true;
    if (asRead) *asRead = platform::FileReadAs(path, read);
    return ReadGameXmlText(match, read.bytes, name);
}
