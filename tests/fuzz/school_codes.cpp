// The school-code file "ncaacode.rpi": any bytes, cut at a form-feed byte,
// are the school file and a list of team names (one a line). The file is
// loaded, and the codes of the teams are looked up as the utilities do,
// with the error list written for the teams not found.
//
// A school line whose name is already in the form the lookup compares finds
// a code; every code given to a team fits its field; the error list names
// exactly the teams left without a code.
#include <algorithm>
#include <string>
#include <vector>

#include "FuzzSeason.h"
#include "common/GalList.h"
#include "common/LineFiles.h"
#include "common/StrUtils.h"
#include "platform/core/AsciiCase.h"
#include "platform/core/Files.h"
#include "season/MoxUtilities.h"
#include "season/TeamsList.h"

namespace {

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::SeasonStart("school-codes");
    const std::vector<std::string> parts = fuzz::Parts(fuzz::Text(data, size), 2);
    MoxRpiCodes codes;
    fuzz::Check(platform::AtomicWriteFile(codes.RpiCodesPath(), parts[0]), "school file written");
    codes.LoadRpiCodes();
    fuzz::Check(codes.codesFound, "the school file is found");

    // A school's own name, in the compared form, finds a code.
    for (const std::string& line : codes.codes) {
        if (line.size() <= 7) continue;
        std::string school = line.substr(7);
        for (char& c : school) c = platform::AsciiUpper(c);
        school = StrTrimRight(school);
        std::string normal = school;
        MoxRpiCodes::NormalizeSchoolName(normal);
        if (normal == school && !school.empty())
            fuzz::Check(codes.FindRpiCode(school).has_value(), "a school's own name finds a code");
    }

    MoxTeamsList teams;
    const std::vector<std::string> names = parts.size() > 1 ? Lines(parts[1]) : std::vector<std::string>{};
    for (std::size_t i = 0; i < names.size() && i < 200; ++i) {
        // A team name is one line of printable text, as the team dialog takes it.
        std::string name = names[i];
        std::replace_if(
            name.begin(), name.end(), [](char c) { return c >= 0 && c < 32; }, ' ');
        TeamRecord t{};
        CopyField(t.id, "T" + std::to_string(i));
        CopyField(t.name, name);
        teams.Add(t);
    }
    std::error_code ec;
    std::filesystem::remove(MoxRpiCodes::RpiErrorsPath(), ec);
    const bool all = codes.LookupRpiCodes(teams);
    int missing = 0;
    for (int i = 0; i < teams.Count(); ++i) {
        const TeamRecord& t = *teams.TeamAt(i);
        fuzz::Check(std::find(std::begin(t.code), std::end(t.code), '\0') != std::end(t.code), "a code fits its field");
        if (StrIsBlank(t.code)) ++missing;
    }
    fuzz::Check(all == (missing == 0), "the lookup says whether every team got a code");
    GalList errors;
    GalListInit(&errors);
    ReadFileToList(MoxRpiCodes::RpiErrorsPath().c_str(), &errors);
    fuzz::Check(GalListCount(&errors) == missing, "the error list names each team without a code");
    GalListFree(&errors);
    return 0;
}
