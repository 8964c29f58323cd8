#include "frame/qt/SeasonDialogs.h"

namespace moxtn {

// The selected-matches and career records dialogs are still empty windows:
// there is no list of picks to empty and no control to fill from
// "tncar.ini". Their own code replaces these two with the real work.

void ClearSelectedMatches(TformSelectedMatches*) {}

void LoadCareerRecordSettings(TformCareerRecords*) {}

}  // namespace moxtn
