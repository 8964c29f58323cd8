// Matches loaded during one run of reports or web pages. A web-site run
// compiles many times (several pages each compile the season, the
// conference site compiles every team several times), and every compile
// loads every match of the master games list. Inside a run each match file
// is parsed once: a later load of the same id copies the match as it was
// loaded, as long as the file's stamp (device, inode, size and modification
// time, under platform::StampSettled) and the directory INI default a
// cleared match takes are unchanged, so the result is exactly that of
// reloading the file.
//
// A run reads one state of each file: a file is looked at (its stamp taken
// again) once, and again only after the program itself has saved a file
// into the season folder during the run (or the season folder is another
// one), not at every compile. A file another program changes while a run
// goes on is read by the next run; a run keeps nothing when it ends.
// Outside a run every load reads the file.
#pragma once

#include <string>

class MoxGame;
class MoxtnGame;

// One run: the outermost object of a nest owns the cache, which goes with
// it. Runs happen on the user-interface thread, one at a time.
class MatchLoadRun {
public:
    MatchLoadRun();
    ~MatchLoadRun();
    MatchLoadRun(const MatchLoadRun&) = delete;
    MatchLoadRun& operator=(const MatchLoadRun&) = delete;

    // True while a run is open.
    static bool Active();
    // Parses done by the open run so far (a load served from memory is not
    // one); 0 outside a run.
    static int ParseCount();
    // Starts a pass (a compile starts one): when the program has saved a
    // file into the season folder since the run last looked at its files,
    // or the folder is another one, every file is looked at again at its
    // next load.
    static void NewPass();
};

// Loads match id into game as MoxtnGame::Load does, from the run's memory
// when the file is unchanged since it was parsed in this run. A file that
// could not be read to its end is read again at each load.
bool LoadMatchOfRun(MoxtnGame& game, const std::string& id);

// The header (teams, kind of match) of match id as the open run holds it,
// when its file is unchanged since it was parsed in this run; else null.
// Lets a compile pass over a match of other teams without loading it.
const MoxGame* MatchHeaderOfRun(const std::string& id);
