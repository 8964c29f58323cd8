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
    // Every counter of the numbered layout, read from its field directly: the
    // writer asks this of every line-up entry.
    auto any = [](const WltCount& c) { return c.won != 0 || c.lost != 0 || c.tied != 0; };
    if (played != 0 || doublesPlayed != 0 || any(singles) || any(doubles)) return true;
    for (const WltCount& c : singlesByFlight)
        if (any(c)) return true;
    for (const WltCount& c : doublesByFlight)
        if (any(c)) return true;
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

template <int Players>
bool LineHasData(const LineRecord<Players>& line) {
    // Most lines of a match were never filled in: all their bytes are zero,
    // which one comparison tells. Any other line is read field by field (an
    // empty line is read to its end, so its numbers are or-ed together
    // rather than tested one by one).
    static const LineRecord<Players> kNeverFilled{};
    if (std::memcmp(&line, &kNeverFilled, sizeof line) == 0) return false;
    int numbers = line.order;
    for (int s = 0; s < 2; ++s) {
        numbers |= line.natRank[s] | line.regRank[s];
        for (int k = 0; k < kSetsPerLine; ++k) numbers |= line.sets[s][k] | line.ties[s][k];
    }
    if (numbers != 0) return true;
    for (int p = 0; p < Players; ++p)
        if (!FieldBlank(line.name[p]) || !FieldBlank(line.uni[p])) return true;
    for (int s = 0; s < 2; ++s)
        if (!FieldBlank(line.teamId[s]) || !FieldBlank(line.info[s])) return true;
    return !FieldBlank(line.asflight) || !FieldBlank(line.touropp);
}

template bool LineHasData(const SinglesLineRecord& line);
template bool LineHasData(const DoublesLineRecord& line);
