// Importing a match and a roster from outside the season folder, with what
// is applied after the read: any bytes, cut at a form-feed byte, are a match
// file and a roster file. The match is read, given the ids it brings (as the
// import dialog offers them), reconciled with the rosters (a new team is
// agreed to) and saved; the roster is stored under the team it names.
//
// Whatever the files hold, everything stored goes into the season folder
// under a name that can be a file's, and what was stored reads back.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "FuzzSeason.h"
#include "common/StrUtils.h"
#include "match/GameFile.h"
#include "match/Import.h"
#include "match/MoxtnGame.h"
#include "platform/core/Files.h"
#include "season/Roster.h"
#include "season/SeasonFileNames.h"
#include "season/TeamsList.h"

namespace fs = std::filesystem;

namespace {

// A season with one team, "AB", and its roster of two players.
void StartSeason() {
    fuzz::FreshSeason();
    TeamRecord ab{};
    CopyField(ab.id, "AB");
    CopyField(ab.name, "Abbot College");
    gDirectory.teams.Add(ab);
    fuzz::Check(gDirectory.teams.SaveTeamsList(), "teams list saved");
    MoxRoster roster;
    for (const char* name : {"Smith, John", "Lee, Ann"}) {
        PlayerRecord p = NewPlayerRecord();
        CopyField(p.uni, std::to_string(roster.Count() + 1));
        CopyField(p.name, name);
        roster.Add(p);
    }
    fuzz::Check(roster.SaveRoster("AB"), "roster saved");
}

// Every entry of the start folder is one the programs make, and every file of
// the season folder is named by an id that can be a file's name.
void CheckFolders(const std::string& start) {
    for (const auto& e : fs::directory_iterator(start)) {
        const std::string name = e.path().filename().string();
        fuzz::Check(name == "season" || name == "outside" || name == "moxtn.ini", "nothing stored outside the season");
    }
    for (const auto& e : fs::directory_iterator(gConfig.dataDir)) {
        fuzz::Check(e.is_regular_file(), "the season folder holds files only");
        // An id and its extension: "AB.xtr", "IMPORT.xtg", "tngames.ini".
        const std::string name = e.path().filename().string();
        const std::size_t dot = name.find('.');
        fuzz::Check(dot != std::string::npos && name.find('.', dot + 1) == std::string::npos &&
                        platform::IsSafePathComponent(name.substr(0, dot)),
                    "a stored file is named by an id that can be a file's");
    }
}

void ImportMatch(const std::string& path) {
    auto match = std::make_unique<MoxtnGame>();
    const std::string id = ImportMatchId(platform::NameOf(path));
    if (!ReadImportedMatch(*match, path, id)) return;
    ImportReconciler reconciler;
    const ImportEdits edits{id, std::string(FieldText(match->team[0].id)), std::string(FieldText(match->team[1].id)),
                            std::string(FieldText(match->tourName))};
    if (!reconciler.ApplyImportEdits(*match, edits)) return;
    if (!match->Save("0")) return;

    auto back = std::make_unique<MoxtnGame>();
    fuzz::Check(ReadGameXml(*back, SeasonFilePath(match->fileName, gConfig.gameExt), match->fileName),
                "a saved match reads back");
    for (int side = 0; side < 2; ++side)
        fuzz::Check(FieldText(back->team[side].id) == FieldText(match->team[side].id), "the team ids read back");
}

void ImportRoster(const std::string& path) {
    MoxRoster roster;
    std::string error;
    if (!ReadImportedRoster(path, roster, &error)) return;
    const std::string id(FieldText(gRosterFileTeam.id));
    const std::string name(FieldText(gRosterFileTeam.name));
    if (!StoreImportedRoster(roster, id, name) || StrIsBlank(id) || StrIsBlank(name)) return;
    MoxRoster back;
    back.LoadRoster(StrTrim(id));
    fuzz::Check(back.Count() == roster.Count(), "a stored roster reads back whole");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string& start = fuzz::SeasonStart("import");
    StartSeason();
    const std::string outside = start + "/outside";
    fuzz::FreshFolder(outside);
    const std::vector<std::string> parts = fuzz::Parts(fuzz::Text(data, size), 2);
    fuzz::Check(platform::AtomicWriteFile(outside + "/import.xtg", parts[0]), "match file written");
    ImportMatch(outside + "/import.xtg");
    if (parts.size() > 1) {
        fuzz::Check(platform::AtomicWriteFile(outside + "/import.xtr", parts[1]), "roster file written");
        ImportRoster(outside + "/import.xtr");
    }
    CheckFolders(start);
    return 0;
}
