#include "match/Sport.h"

#include "frame/MainOptions.h"

Sport SportOf(const MainOptions& options) { return Sport(options.squash, options.sandvb); }
