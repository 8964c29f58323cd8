// The teams list reader: any bytes give records whose fields fit their widths.
#include "FuzzCheck.h"
#include "ListFields.h"
#include "season/TeamsList.h"

// Parses the bytes once and then checks each record the parser left in the list, so a single bad
// field fails whichever record holds it. Input that gives no records passes without a field check.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    MoxTeamsList list;
    ParseTeamsText(fuzz::Text(data, size), "tnteams", list);
    for (int i = 0; i < list.Count(); ++i) {
        const TeamRecord& t = *list.TeamAt(i);
        fuzz::CheckField(t.id);
        fuzz::CheckField(t.name);
        fuzz::CheckField(t.code);
        fuzz::CheckField(t.site);
        fuzz::CheckField(t.conf);
        fuzz::CheckField(t.confabb);
        fuzz::CheckField(t.coach);
        fuzz::Check(t.confteam <= 1, "the conference flag is 0 or 1");
    }
    return 0;
}
