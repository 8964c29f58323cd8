// The games list reader: any bytes give entries whose fields fit their widths.
#include "FuzzCheck.h"
#include "ListFields.h"
#include "season/GamesList.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    MoxGamesList list;
    ParseGamesText(fuzz::Text(data, size), "tngameslist", list);
    for (int i = 0; i < list.Count(); ++i) {
        const GamesListEntry& e = *list.GameAt(i);
        fuzz::CheckField(e.id);
        fuzz::CheckField(e.desc);
    }
    return 0;
}
