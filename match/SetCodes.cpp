/*
 * Judges a whole line by looking up its cells in the code table; cells holding games have no row
 * and so decide nothing.
 */
#include "match/SetCodes.h"

namespace {

template <typename Test>
bool AnyCell(const int (&sets)[2][kSetsPerLine], Test test) {
    for (const auto& side : sets)
        for (const int value : side)
            if (const SetCode* code = FindSetCode(value); code != nullptr && test(*code)) return true;
    return false;
}

}  // namespace

const SetCode* FirstSetCode(const int (&sets)[2][kSetsPerLine]) {
    for (const auto& side : sets)
        for (const int value : side)
            if (const SetCode* code = FindSetCode(value)) return code;
    return nullptr;
}

bool LineCreditsPlayers(const int (&sets)[2][kSetsPerLine]) {
    // Games alone give true, and so does 96; a single 98 in either side's sets gives false.
    return !AnyCell(sets, [](const SetCode& code) { return !code.creditsPlayers; });
}

bool FirstSetCreditsPlayers(const int (&sets)[2][kSetsPerLine]) {
    // With 6-4 in set 1 and 99 in set 2 this is true, while LineCreditsPlayers is false.
    return CreditsPlayers(sets[0][0]) && CreditsPlayers(sets[1][0]);
}

bool IsLineEndedByCode(const int (&sets)[2][kSetsPerLine]) {
    return AnyCell(sets, [](const SetCode& code) { return code.endsLine; });
}

bool IsCodedLine(const int (&sets)[2][kSetsPerLine]) {
    // 95 counts here but not in IsLineEndedByCode; 96 is the reverse.
    return AnyCell(sets, [](const SetCode& code) { return code.codedLine; });
}
