/*
 * Keeps one team's players in memory and moves them between a list and the team's roster file.
 * Loading empties the list, parses the XML into it player by player and then takes a sorted text
 * picture of the players. Later comparisons with that picture tell whether the user changed
 * anything, and a successful save renews it. Saving goes through the shared list file functions,
 * which get a callback to read the roster again; what was known of the file at loading is handed
 * to them as well.
 */
#include "season/Roster.h"

#include <algorithm>

#include "common/PersonNames.h"
#include "common/StrUtils.h"
#include "common/ToInt.h"
#include "common/XmlWriter.h"
#include "platform/core/AsciiCase.h"
#include "platform/core/Files.h"
#include "season/MoxConfiguration.h"
#include "season/MoxDirectory.h"
#include "season/MoxHooks.h"
#include "season/SeasonFileNames.h"

using namespace listfile;
using platform::AsciiLower;

// The team attributes of the roster parsed last; the next "team" element read, for whichever
// roster, replaces them.
TeamRecord gRosterFileTeam{};

// Active from the start, so a player whose element has no "active" attribute, or an empty one,
// counts as active.
PlayerRecord NewPlayerRecord() {
    PlayerRecord p{};
    p.active = 1;
    return p;
}

MoxRoster::MoxRoster() { GalListInit(&players); }

MoxRoster::MoxRoster(TeamRecord* t) : team(t) { GalListInit(&players); }

// Frees the players only; the team given to the constructor stays with its owner.
MoxRoster::~MoxRoster() { GalListFree(&players); }

bool MoxRoster::RosterPath(const std::string& id, std::string& out) const {
    out = SeasonFilePath(id, gConfig.rosterExt);
    return !out.empty();
}

// The state of the file goes with the players, so that nothing known of one file is applied to the
// next.
void MoxRoster::Clear() {
    GalListFree(&players);
    unread_ = {};
    asRead_ = {};
    asFile_.clear();
}

void MoxRoster::Add(const PlayerRecord& player) { GalListAddRecord(&players, player); }

bool MoxRoster::LoadRoster(const std::string& id) {
    Clear();
    std::string path, reason;
    const auto parse = [this](const std::string& text) { return ParseRosterText(text, gConfig.rosterRoot, *this); };
    // Without a path nothing is read, and that is no damage: the roster is empty and the load
    // succeeds.
    const bool damaged = RosterPath(id, path) && ReadListFile(path, parse, reason, &asRead_) == ListRead::kDamaged;
    // Taken after a damaged read too, so the players kept for display do not count as the user's
    // change.
    asFile_ = PlayerTexts();
    if (!damaged) return true;
    // What could be read is kept for display; the roster is named as not read.
    unread_ = {platform::NameOf(path), reason};
    unread_.Note();
    return false;
}

// One text per player, sorted, so that sorting the roster by number or name is no change. The tab
// after each field keeps neighbours apart: "ab" and "" differ from "a" and "b".
std::vector<std::string> MoxRoster::PlayerTexts() const {
    std::vector<std::string> texts;
    for (int i = 0; i < players.count; ++i) {
        const PlayerRecord& p = *PlayerAt(i);
        std::string text;
        for (const char* field :
             {p.uni, p.name, p.code, p.cls, p.pos, p.pos2, p.height, p.weight, p.hometown, p.misc}) {
            std::string value(field);
            // Saving trims trailing blanks, so they must not count as a change. For a value of
            // blanks only, npos + 1 wraps to 0 and the whole value is erased.
            value.erase(value.find_last_not_of(' ') + 1);
            text += value + '\t';
        }
        texts.push_back(text + (p.active ? "1" : "0"));
    }
    std::sort(texts.begin(), texts.end());
    return texts;
}

bool MoxRoster::HoldsChange() const { return PlayerTexts() != asFile_; }

void MoxRoster::ReadAgainFrom(const std::string& id) {
    // Asked before the load, which replaces both the players and the picture they are compared
    // with.
    droppedChange_ = HoldsChange();
    LoadRoster(id);
}

bool MoxRoster::MaySave(const std::string& id, std::string* error) {
    std::string path;
    RosterPath(id, path);
    // Cleared before the call, since the callback sets it when reading again drops a change of the
    // user's.
    droppedChange_ = false;
    return MaySaveList(unread_, asRead_, path, id, error, readAgain_, [this, &id] { ReadAgainFrom(id); });
}

bool MoxRoster::SaveRoster(const std::string& id, std::string* error) {
    std::string path;
    RosterPath(id, path);
    droppedChange_ = false;
    const bool saved = SaveListFile(
        unread_, asRead_, path, id, gConfig.rosterRoot, error, readAgain_, [this, &id] { ReadAgainFrom(id); },
        [this, &id](std::FILE* f) {
            XmlOpenElement(f, "team");
            XmlStrAttr(f, "id", id);
            // A team that is not in the teams list is written with its id alone.
            if (const TeamRecord* t = gDirectory.teams.FindTeam(id)) WriteTeamAttributes(f, *t, true);
            XmlEndStartTag(f);
            for (int i = 0; i < players.count; ++i) {
                PlayerRecord& p = *PlayerAt(i);
                // Trims the records in memory as well as in the file, so both hold the same values
                // after the save.
                for (char* field :
                     {p.uni, p.name, p.code, p.cls, p.pos, p.pos2, p.height, p.weight, p.hometown, p.misc})
                    StrTrimRight(field);
                XmlOpenElement(f, "player");
                XmlStrAttr(f, "uni", p.uni);
                XmlStrAttr(f, "name", p.name);
                XmlStrAttr(f, "code", p.code);
                XmlStrAttr(f, "class", p.cls);
                XmlStrAttr(f, "pos", p.pos);
                XmlStrAttr(f, "pos2", p.pos2);
                XmlStrAttr(f, "height", p.height);
                XmlStrAttr(f, "weight", p.weight);
                XmlStrAttr(f, "hometown", p.hometown);
                XmlStrAttr(f, "misc", p.misc);
                XmlIntAttr(f, "active", p.active ? 1 : 0);
                XmlCloseLeaf(f, "player");
            }
            XmlCloseParent(f, "team");
        });
    // Renewed only on success: after a write that failed, HoldsChange still compares with the
    // earlier picture.
    if (saved) asFile_ = PlayerTexts();
    return saved;
}

PlayerRecord* MoxRoster::PlayerAt(int i) const { return static_cast<PlayerRecord*>(GalListItem(&players, i)); }

// Compares as numbers, so "9" comes before "10"; players with equal numbers keep their order.
void MoxRoster::SortRosterByUni(GalList* list) {
    StableSortList<PlayerRecord>(
        list, [](const PlayerRecord& a, const PlayerRecord& b) { return ToInt(a.uni) < ToInt(b.uni); });
}

void MoxRoster::SortRosterByName(GalList* list) {
    StableSortList<PlayerRecord>(
        list, [](const PlayerRecord& a, const PlayerRecord& b) { return CompareNames(a.name, b.name) < 0; });
}

void ShowRosterForm(MoxRoster& roster, MoxWindow* owner) {
    // Does nothing while no form has been hooked in.
    if (FrameHooks().showRosterForm) FrameHooks().showRosterForm(roster, owner);
}

// Adds to the roster without clearing it; LoadRoster clears first, other callers must do so
// themselves if they want only this text's players.
bool ParseRosterText(const std::string& text, const std::string& root, MoxRoster& roster) {
    return ReadRooted(&TdmodMoxDirParse::xmlParseRoster, text, root,
                      [&](const std::string& element, const XmlAttributes& attrs) {
                          if (element == "team") {
                              // Emptied first, so an attribute missing here does not keep the
                              // previous file's value.
                              gRosterFileTeam = TeamRecord{};
                              // A roster's team element carries no school code: the teams list owns it.
                              ReadTeamAttributes(attrs, gRosterFileTeam, TeamCode::kIgnore);
                          } else if (element == "player") {
                              PlayerRecord p = NewPlayerRecord();
                              // Attributes are numbered from 1. Their names match in any ASCII
                              // case, and an unknown name is skipped.
                              for (int i = 1; i <= attrs.Count(); ++i) {
                                  const std::string n = AsciiLower(attrs.Name(i));
                                  const std::string_view v = attrs.Value(i);
                                  if (n == "uni")
                                      CopyField(p.uni, v);
                                  else if (n == "name")
                                      CopyField(p.name, v);
                                  else if (n == "code")
                                      CopyField(p.code, v);
                                  else if (n == "class")
                                      CopyField(p.cls, v);
                                  else if (n == "pos")
                                      CopyField(p.pos, v);
                                  else if (n == "pos2")
                                      CopyField(p.pos2, v);
                                  else if (n == "height")
                                      CopyField(p.height, v);
                                  else if (n == "weight")
                                      CopyField(p.weight, v);
                                  else if (n == "hometown")
                                      CopyField(p.hometown, v);
                                  else if (n == "misc")
                                      CopyField(p.misc, v);
                                  else if (n == "active" && !v.empty())
                                      p.active = Flag(v) ? 1 : 0;
                              }
                              roster.Add(p);
                          }
                      });
}

// Stricter than LoadRoster: any result but a whole read gives false, where LoadRoster fails on
// damage only. The roster's picture of its file is left alone, so HoldsChange compares with an
// earlier load.
bool ParseRosterFile(const std::string& path, const std::string& root, MoxRoster& roster, std::string* reason) {
    std::string why;
    const auto parse = [&](const std::string& text) { return ParseRosterText(text, root, roster); };
    const bool whole = ReadListFile(path, parse, why) == ListRead::kWhole;
    if (reason) *reason = why;
    return whole;
}
