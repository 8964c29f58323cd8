// The season file reader: any bytes give player records whose texts fit
// their fields, and what was read writes and reads back.
#include "FuzzCheck.h"
#include "ListFields.h"
#include "stats/SeasonFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    MoxtnSeason season;
    ParseSeasonXml(season, fuzz::Text(data, size), true);
    fuzz::CheckField(season.team.id);
    fuzz::CheckField(season.team.name);
    fuzz::CheckField(season.team.code);
    fuzz::CheckField(season.team.conf);
    fuzz::CheckField(season.team.confabb);
    fuzz::CheckField(season.team.coach);
    for (int i = 0; i < season.PlayerCount(); ++i) {
        const SeasonPlayerRecord& r = *season.PlayerAt(i);
        fuzz::CheckField(r.name);
        fuzz::CheckField(r.label);
    }
    // A written file reads to its end with every player, and from the
    // second generation on (typed text that looks like a reference is
    // resolved once) writing what was read gives the same bytes. The reader
    // keeps no uni, so the writer's sort leaves the order as read.
    auto generation = [](MoxtnSeason& from, MoxtnSeason& to) {
        const std::string text = SeasonXmlText(from, true);
        fuzz::Check(ParseSeasonXml(to, text, true), "a written file reads to its end");
        fuzz::Check(to.PlayerCount() == from.PlayerCount(), "every player reads back");
        to.totals = from.totals;
        return text;
    };
    MoxtnSeason second, third;
    generation(season, second);
    const std::string text = generation(second, third);
    fuzz::Check(SeasonXmlText(third, true) == text, "a written file reads back to the same bytes");
    return 0;
}
