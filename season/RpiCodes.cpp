// The school-code list and the lookup of the teams' school codes.
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "common/GalList.h"
#include "common/LineFiles.h"
#include "common/StrUtils.h"
#include "common/ToInt.h"
#include "platform/core/AsciiCase.h"
#include "platform/core/CodePage.h"
#include "platform/core/Dialogs.h"
#include "platform/core/FileAsRead.h"
#include "platform/core/Files.h"
#include "season/ListFiles.h"
#include "season/MoxConfiguration.h"
#include "season/MoxDirectory.h"
#include "season/MoxUtilities.h"
#include "season/TeamsList.h"

namespace {

// A school line's name starts in column 8; its code must end before it.
constexpr std::size_t kNameColumn = 7;

// Shown at the top of the error list when there was no school file to look in.
constexpr const char* kNoCodeFile = "No school code file: %s was not found, so no code could be looked up.";

// Only blanks at the end go. Leading ones must stay, because FindRpiCode cuts a school line by
// column.
std::string UpperTrimmed(std::string_view text) { return StrTrimRight(platform::AsciiUpper(text)); }

// Only the space character separates words, and runs of spaces yield no empty words, so blank text
// gives an empty list.
std::vector<std::string> SplitWords(const std::string& text) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && text[i] == ' ') ++i;
        const std::size_t start = i;
        while (i < text.size() && text[i] != ' ') ++i;
        if (i > start) words.push_back(text.substr(start, i - start));
    }
    return words;
}

}  // namespace

// A missing school file does not stop construction: the list stays empty and codesFound false, and
// lookups then find nothing.
MoxRpiCodes::MoxRpiCodes() { LoadRpiCodes(); }

MoxRpiCodes::~MoxRpiCodes() = default;

std::string MoxRpiCodes::RpiCodesPath() const {
    const MoxConfiguration* config = GetConfiguration();
    return platform::ResolveExisting(config ? config->startDir : std::string("."), fileName);
}

// LookupRpiCodes writes its error list here and ShowRpiErrors reads it back, so both must use this
// one path.
std::string MoxRpiCodes::RpiErrorsPath() {
    const MoxConfiguration* config = GetConfiguration();
    return platform::JoinPath(config ? config->startDir : std::string("."), "errlog");
}

// Replaces the whole list, so it can be called again after an edit. When the file cannot be read,
// the old codes are gone too.
void MoxRpiCodes::LoadRpiCodes() {
    codes.clear();
    // Whole lines, whatever their length: a long line is one school, never
    // split into a second line that could be taken for another school.
    const std::optional<std::string> bytes = platform::ReadFileBytes(RpiCodesPath(), kMaxListFileBytes);
    // Stays true for an empty file, which lets LookupRpiCodes tell "no file" from "no match".
    codesFound = bytes.has_value();
    if (!bytes) return;
    std::string converted;
    const std::string text = platform::FromCrLf(FileText(*bytes, converted));
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        // A last line without a line break still counts as a line, while a break at the very end
        // adds no empty entry. Blank lines in between are kept as empty strings, which FindRpiCode
        // passes over by their length.
        if (end == std::string::npos) end = text.size();
        codes.push_back(StrTrimRight(text.substr(start, end - start)));
        start = end + 1;
    }
}

void MoxRpiCodes::EditRpiCodes() {
    // The program comes without a school file; say how to start one. What is
    // at its name and cannot be read is named and not opened.
    std::string why;
    if (!platform::ReadFileBytes(RpiCodesPath(), kMaxListFileBytes, &why)) {
        if (!why.empty()) {
            ShowMessage("The school code file " + PathInText(RpiCodesPath()) + " " + platform::NotReadText(why) + ".");
            return;
        }
        ShowMessage("There is no school code file yet: " + PathInText(RpiCodesPath()) +
                    " was not found, so the school code list is empty.\n\nThe editor opens on a new file: type one "
                    "school a line, its code first and the school's name from column 8 (for example \"123    LAKES "
                    "ST.\"), then Save.");
    }
    gUtilities.ShowFileEditor(nullptr, RpiCodesPath(), false, true);
    // Without this second read, lookups would go on using the list as it was before the edit.
    LoadRpiCodes();
}

void MoxRpiCodes::NormalizeSchoolName(std::string& name) {
    const std::string copy = UpperTrimmed(name);
    std::string result;
    if (copy.find("COLLEGE OF") != std::string::npos || copy.find("COL. OF") != std::string::npos) result = "COL. OF ";
    for (const std::string& word : SplitWords(copy)) {
        // Words are compared whole, so "STATEN" is kept. "Eastern Michigan University" becomes
        // "EAST. MICHIGAN", and "University of Texas" and "Texas" both become "TEXAS".
        if (word == "STATE" || word == "SAINT")
            result += "ST. ";
        else if (word == "COLLEGE")
            result += "COL. ";
        else if (word == "EASTERN")
            result += "EAST. ";
        else if (word == "UNIVERSITY" || word == "UNIV." || word == "UNIV" || word == "U." || word == "THE" ||
                 word == "OF")
            continue;
        else
            result += word + " ";
    }
    // Each word was added with a blank after it; the last blank must go or the exact comparison in
    // FindRpiCode would fail.
    name = StrTrimRight(result);
}

// Expects a name already put in capitals by NormalizeSchoolName. At most one replacement is made,
// chosen by table order and not by place in the name: "TEXAS COL." meets "COL." before "TEXAS" and
// becomes "TEXAS", not "TEX. COL.".
void MoxRpiCodes::AbbreviateStateName(std::string& name) {
    static const struct {
        std::string_view word;
        std::string_view replacement;
    } kStates[] = {
        {"ALABAMA", "ALA."},      {"ARKANSAS", "ARK."},   {"CAROLINA", "CARO."},      {"COL.", ""},
        {"CONNECTICUT", "CONN."}, {"DAKOTA", "DAK."},     {"FLORIDA", "FLA."},        {"GEORGIA", "GA."},
        {"ILLINOIS", "ILL."},     {"KENTUCKY", "KY."},    {"MASSACHUSETTS", "MASS."}, {"MARYLAND", "MD."},
        {"MICHIGAN", "MICH."},    {"MINNESOTA", "MINN."}, {"MISSISSIPPI", "MISS."},   {"MISSOURI", "MO."},
        {"MONTANA", "MONT."},     {"NEBRASKA", "NEB."},   {"TENNESSEE", "TENN."},     {"TEXAS", "TEX."},
        {"WISCONSIN", "WIS."},
    };
    for (const auto& state : kStates) {
        const std::size_t at = name.find(state.word);
        if (at == std::string::npos) continue;
        name = name.substr(0, at) + std::string(state.replacement) + name.substr(at + state.word.size());
        // Removing "COL." at the end leaves a blank behind, as in "LAKES COL.", which would spoil
        // the comparison.
        name = StrTrimRight(name);
        return;
    }
}

// Tries the normalised name and its shortened form, so "Michigan State" matches a line with
// "MICHIGAN ST." or "MICH. ST.". The file's names are only upper-cased and trimmed, so they must
// be written in one of these forms. The first matching line in file order wins.
std::optional<long> MoxRpiCodes::FindRpiCode(const std::string& teamName) const {
    std::string first = teamName;
    NormalizeSchoolName(first);
    std::string second = first;
    AbbreviateStateName(second);
    for (const std::string& raw : codes) {
        const std::string line = UpperTrimmed(raw);
        // A line too short to hold a name names no school.
        if (line.size() <= kNameColumn) continue;
        // For "123    LAKES ST." this gives "LAKES ST.". It is never empty after the length check,
        // so a team name that normalises to nothing, such as "The University", matches no line.
        const std::string school = line.substr(kNameColumn);
        if (school == first || school == second) return static_cast<long>(ToInt(line));
    }
    return std::nullopt;
}

// Leaves the team's code as it was when no school matches.
bool MoxRpiCodes::LookupRpiCode(TeamRecord& team) const {
    const std::optional<long> code = FindRpiCode(team.name);
    if (!code) return false;
    CopyField(team.code, std::to_string(*code));
    return true;
}

bool MoxRpiCodes::LookupRpiCodes() { return LookupRpiCodes(GetDirectory()->teams); }

// Fills in blank codes only; a code already present is never replaced. The codes are set in the
// records in memory, and saving the teams is left to the caller. True also when no team lacked a
// code, even without a school file.
bool MoxRpiCodes::LookupRpiCodes(MoxTeamsList& teams) {
    GalList errors;
    GalListInit(&errors);
    for (int i = 0; i < teams.Count(); ++i) {
        TeamRecord* team = teams.TeamAt(i);
        if (!team || !StrIsBlank(team->code)) continue;
        if (LookupRpiCode(*team)) continue;
        // The empty-list test puts this heading once, ahead of the first team that failed.
        if (GalListCount(&errors) == 0 && !codesFound)
            GalListAddStr(&errors, Format(kNoCodeFile, RpiCodesPath().c_str()).c_str());
        GalListAddStr(&errors, Format("No code found for %-8s %s", team->id, team->name).c_str());
    }
    const bool allFound = GalListCount(&errors) == 0;
    // A list that cannot be written is named with the reason; the caller's
    // question and the teams list still tell the user which teams lack a code.
    std::string why;
    // With every code found nothing is written, so an error log from an earlier lookup stays on
    // disk.
    if (!allFound && WriteListToFile(RpiErrorsPath().c_str(), &errors, &why) != 0)
        ShowMessage("Cannot write the error log " + PathInText(RpiErrorsPath()) + ": " + why + ".");
    GalListFree(&errors);
    return allFound;
}

// Shows the file and not a list in memory, so it is meant to follow a LookupRpiCodes that returned
// false.
void MoxRpiCodes::ShowRpiErrors(MoxWindow* owner) {
    gUtilities.ShowReport(owner, RpiErrorsPath(), "RPI lookup errors", 0, true);
}
