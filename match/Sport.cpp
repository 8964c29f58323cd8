/*
 * Reads both flags here, so Sport.h needs just a forward-declared MainOptions.
 */
#include "match/Sport.h"

#include "season/MainOptions.h"

Sport SportOf(const MainOptions& options) { return Sport(options.squash, options.sandvb); }
