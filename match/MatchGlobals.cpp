// The match module's global objects: the match-file parser module and the
// match being entered or reported.
#include "common/StartOrder.h"
#include "match/GameFile.h"
#include "match/MoxtnGame.h"

// Built after the season core's globals: clearing a match reads the configuration.
TdmodGame dmodGame MOX_START_ORDER(kStartGameModule);
MoxtnGame gGame MOX_START_ORDER(kStartGame);
