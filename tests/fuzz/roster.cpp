// The roster reader: any bytes give a team record and player records whose
// fields fit their widths.
#include "season/Roster.h"
#include "FuzzCheck.h"
#include "ListFields.h"
#include "season/TeamsList.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    MoxRoster roster;
    // No input is turned away here: even when no players come out, the loop below runs zero times
    // and the team's fields are still checked.
    ParseRosterText(fuzz::Text(data, size), "tnrost", roster);
    // The team is read from a global that outlives this call, not from the local roster, so its
    // checks must follow the parse.
    const TeamRecord& t = gRosterFileTeam;
    fuzz::CheckField(t.id);
    fuzz::CheckField(t.name);
    fuzz::CheckField(t.site);
    fuzz::CheckField(t.coach);
    for (int i = 0; i < roster.Count(); ++i) {
        const PlayerRecord& p = *roster.PlayerAt(i);
        fuzz::CheckField(p.uni);
        fuzz::CheckField(p.name);
        fuzz::CheckField(p.code);
        fuzz::CheckField(p.pos);
        fuzz::CheckField(p.pos2);
        fuzz::CheckField(p.cls);
        fuzz::CheckField(p.height);
        fuzz::CheckField(p.weight);
        fuzz::CheckField(p.hometown);
        fuzz::CheckField(p.misc);
        // A number, not text, so it gets a range check: 2 would fail.
        fuzz::Check(p.active <= 1, "the active flag is 0 or 1");
    }
    return 0;
}
