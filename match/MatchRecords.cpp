#include "match/MatchRecords.h"

#include <algorithm>
#include <cstring>

int MatchPlayerStats::Counter(int i) const {
    if (i == 0) return played;
    if (i == 1) return doublesPlayed;
    auto pick = [](const WltCount& c, int k) { return k == 0 ? c.won : k == 1 ? c.lost : c.tied; };
    if (i >= 2 && i <= 4) return pick(singles, i - 2);
    if (i >= 5 && i <= 34) return pick(singlesByFlight[(i - 5) / 3], (i - 5) % 3);
    if (i >= 35 && i <= 37) return pick(doubles, i - 35);
    if (i >= 38 && i <= 55) return pick(doublesByFlight[(i - 38) / 3], (i - 38) % 3);
    return 0;
}

bool MatchPlayerStats::IsNonZero() const {
    for (int i = 0; i < kCounters; ++i)
        if (Counter(i) != 0) return true;
    return false;
}

void SetField(char* field, std::size_t size, std::string_view src) {
    if (size == 0) return;
    // Cut to the field's width, then read as a field is read: up to an
    // embedded terminator and right-trimmed, so the stored text is what a
    // reader sees.
    const std::string_view text = FieldText(src.data(), std::min(src.size(), size - 1));
    // An empty view may have no data at all: memcpy must not see its null.
    if (!text.empty()) std::memcpy(field, text.data(), text.size());
    std::memset(field + text.size(), 0, size - text.size());
}

std::string_view FieldText(const char* field, std::size_t size) {
    std::size_t n = 0;
    while (n < size && field[n] != '\0') ++n;
    while (n > 0 && field[n - 1] == ' ') --n;
    return std::string_view(field, n);
}

template <int Players>
bool LineHasData(const LineRecord<Players>& line) {
    for (int p = 0; p < Players; ++p)
        if (!FieldBlank(line.name[p]) || !FieldBlank(line.uni[p])) return true;
    for (int s = 0; s < 2; ++s) {
        if (!FieldBlank(line.teamId[s]) || !FieldBlank(line.info[s])) return true;
        if (line.natRank[s] != 0 || line.regRank[s] != 0) return true;
        for (int k = 0; k < kSetsPerLine; ++k)
            if (line.sets[s][k] != 0 || line.ties[s][k] != 0) return true;
    }
    return line.order != 0 || !FieldBlank(line.asflight) || !FieldBlank(line.touropp);
}

template bool LineHasData(const SinglesLineRecord& line);
template bool LineHasData(const DoublesLineRecord& line);
