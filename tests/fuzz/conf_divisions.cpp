// The conference divisions files: any bytes read as division names or as a
// division's team ids give entries of one line each, and a file read only in
// part is named; every team id taken from a file can name a file; edited
// names and team ids are written and read back whole, as saved: unchanged,
// but for the bytes of a byte-order mark at the start of the first, which no
// file the program writes begins with (every reader takes them for a mark,
// and would read the lines after them as UTF-8; TextLinesAsSaved). Such a
// first line comes of a file whose empty lines before it were dropped.

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "FuzzScratch.h"
#include "common/GalList.h"
#include "common/TextLines.h"
#include "platform/core/Files.h"
#include "season/MoxConfiguration.h"
#include "stats/Conference.h"

namespace {

void CheckEntries(const std::vector<std::string>& entries) {
    for (const std::string& e : entries) {
        fuzz::Check(e.size() <= 510, "an entry fits its line");
        fuzz::Check(e.find('\n') == std::string::npos, "an entry is one line");
        fuzz::Check(e.find('\0') == std::string::npos, "an entry ends at a zero byte");
        fuzz::Check(e.empty() || e.back() != ' ', "an entry is right-trimmed");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    gConfig.dataDir = fuzz::ScratchDir("conf-divisions");  // the season folder for the whole run
    const std::string bytes = fuzz::Text(data, size);
    platform::SimulateSaveFailures(0);

    // Division names.
    fuzz::Check(platform::AtomicWriteFile(DivisionsFilePath(), bytes), "input written");
    std::vector<std::string> names;
    ListDamage damage;
    const bool whole = ReadConferenceListFile(DivisionsFilePath(), names, &damage);
    fuzz::Check(whole != damage.Any(), "a file read in part is named");
    fuzz::Check(whole || damage.file == "divs.txt", "the file named is the one read");
    CheckEntries(names);
    const std::vector<std::string> cleaned = CleanDivisionNames(names);
    // The names edited are those the program read: saved unless read in part.
    ReadConferenceDivisions();
    std::string error;
    fuzz::Check(SaveConferenceDivisions(cleaned, &error) == whole, "names saved unless read in part");
    if (whole) {
        std::vector<std::string> again;
        fuzz::Check(ReadConferenceListFile(DivisionsFilePath(), again), "names read again whole");
        fuzz::Check(again == TextLinesAsSaved(cleaned), "saved names read back as saved");
        for (std::size_t i = 0; i < again.size(); ++i)
            fuzz::Check(DivisionName(static_cast<int>(i) + 1) == again[i], "the names held are those saved");
    } else {
        fuzz::Check(platform::ReadFileBytes(DivisionsFilePath()) == bytes, "a file read in part is not written over");
    }

    // A division's team ids.
    fuzz::Check(platform::AtomicWriteFile(DivisionTeamsFilePath(1), bytes), "input written");
    const std::vector<std::string> members = DivisionMembers(1);
    CheckEntries(members);
    for (const std::string& id : members) fuzz::Check(platform::IsSafePathComponent(id), "a member id names a file");
    platform::FileAsRead read = platform::FileSeenAt(DivisionTeamsFilePath(1));
    fuzz::Check(WriteConferenceListFile(DivisionTeamsFilePath(1), members, &error, read), "members saved");
    // An id made of nothing but the mark's bytes is then an empty line, no id.
    std::vector<std::string> saved;
    for (std::string& id : TextLinesAsSaved(members))
        if (platform::IsSafePathComponent(id)) saved.push_back(std::move(id));
    fuzz::Check(DivisionMembers(1) == saved, "saved members read back as saved");
    GalListFree(&gConfDivisions);
    return 0;
}
