#include "season/MainOptions.h"

IncludeMode IncludeModeOfItem(int index) {
    const auto mode = static_cast<IncludeMode>(index);
    switch (mode) {
        case kIncludeAll:
        case kIncludeConference:
        case kIncludeRegion:
        case kIncludeHome:
        case kIncludeAway:
        case kIncludeNeutral:
        case kIncludeSelected: return mode;
    }
    return kIncludeAll;
}

MainOptions& GetMainOptions() {
    static MainOptions options;
    return options;
}
