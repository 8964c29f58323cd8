// The match module's global objects: the match-file parser module and the
// match being entered or reported.
#include "match/GameFile.h"
#include "match/MoxtnGame.h"

TdmodGame dmodGame;
MoxtnGame gGame;
