#include "frame/qt/SeasonDialogs.h"

namespace moxtn {

// The career records dialog is still an empty window: there is no control
// to fill from "tncar.ini". Its own code replaces this with the real work.

void LoadCareerRecordSettings(TformCareerRecords*) {}

}  // namespace moxtn
