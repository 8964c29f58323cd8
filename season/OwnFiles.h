// The files the program saves in each of its folders, as names or patterns
// ("*.xtg", compared ignoring ASCII case): the one list of them. A save cut
// off by a crash can leave its hidden temporary file beside its target; when
// the program opens one of these folders it removes such a file only when it
// is named after one of these (platform::RemoveLeftoverTemporaryFiles): a
// look-alike of any other name may be a user's file.
//
// Three removals of leftovers keep a list of their own, as they cannot take
// this one or clean a folder that is not one of these: the protection key's
// (platform/core/Protect.cpp: the key file alone, in the user's config
// folder, which is no folder of the season's), the viewer's at its start
// (viewer/qt/WinMain.cpp: its settings file, whose name both programs take
// from common/ViewerIni.h, as the viewer sits beside this layer), and a
// backup's or a restore's (season/FolderCopy.cpp: the files it copies, in the
// folder it copies into).
//
// A new kind of file the program saves goes here, in the list of its folder
// (a name a writer above this layer spells goes here as a constant the
// writer takes), and gets a writer in tests/crash/crash_consistency.cpp that
// saves it. That test fails when a file one of its writers saves is not in
// its folder's list here (a leftover of its save would stay after a crash),
// and when an entry of the season folder's or the career folder's list (the
// data files) is saved by none of its writers. A new kind of data file in the
// season folder with an extension of its own goes into SeasonDataFileKinds,
// which gives its pattern here and its entry in the "Edit data files"
// dialog's filter. What does not follow from this list, and so is added by
// hand for a new kind:
// - a file the program keeps in memory (as the teams list, the work roster
//   and games list, the division names and the school codes) is read again
//   after the text editor saved it: a line of ReadSavedListAgain
//   (frame/EditFile.cpp);
// - a file per team (as the roster and the games list) moves with the team
//   when its id changes (ChangeTeamIdInGames, match/Propagate.cpp) and goes
//   with the team's deletion (DeleteTeamFiles, season/TeamMaint.h);
// - a file that the crash test's writers cannot save (the help files, which
//   come from the program's Qt resources) is checked by a test of its own
//   (the start folder's leftovers, tests/season/config_test.cpp).
#pragma once

#include <string>
#include <vector>

class MoxConfiguration;

// Names the writers above this layer take from the list: the season
// folder's divisions files and schedule legend, the start folder's scratch
// file of the season box scores, the career folder's season files (label +
// "." + kSeasonFileExtension) and records settings, the live folder of the
// start folder, and the uploader's hand-off file.
inline constexpr const char* kDivisionsFileName = "divs.txt";
// A division's teams file: "div" + number + ".txt" ("*" gives the pattern).
std::string DivisionTeamsFileName(const std::string& number);
inline constexpr const char* kLegendFileName = "xxlegend";
inline constexpr const char* kBoxScoreScratchFileName = "frag.txt";
inline constexpr const char* kSeasonFileExtension = "sea";
inline constexpr const char* kCareerRecordSettingsFile = "tncar.ini";
inline constexpr const char* kLiveFolderName = "live";
inline constexpr const char* kHandOffFileName = "wakeup";
// The help files of the tournament window and of its headings dialog, put
// into the start folder when they are missing there.
inline constexpr const char* kTournamentHelpFileName = "htmain.rtf";
inline constexpr const char* kHeadingsHelpFileName = "hthdgs.rtf";
inline constexpr const char* kHelpFileNames[] = {kTournamentHelpFileName, kHeadingsHelpFileName};

// The start folder: the program's settings, the viewer's settings (the
// viewer runs there), the school codes and their error list, the season box
// scores' scratch file, the web pages' include files and the help files.
std::vector<std::string> StartFolderFiles(const MoxConfiguration& config);

// A kind of data file of the season folder: the files of one extension.
struct DataFileKind {
    std::string label;  // its label in the "Edit data files" filter
    std::string extension;  // the configuration's extension ("xtg")
    // The label's pattern list ends with ")"; the rosters' has always been
    // written without it (the file dialog shows one list either way).
    bool labelClosed = true;
};
// The season folder's data files by extension: matches, games lists, rosters
// and the teams list, in the order the "Edit data files" dialog offers them;
// a kind without an extension is left out.
std::vector<DataFileKind> SeasonDataFileKinds(const MoxConfiguration& config);
// The filter of the "Edit data files" dialog: each kind of
// SeasonDataFileKinds ("Match files (*.xtg)|*.xtg|..."), then all files.
std::string EditDataFilesFilter(const MoxConfiguration& config);
// The season directory: its data files (SeasonDataFileKinds), its settings,
// the conference divisions and the schedule legend.
std::vector<std::string> SeasonFolderFiles(const MoxConfiguration& config);
// A reports folder: the report files.
std::vector<std::string> ReportFolderFiles();
// An html folder (and the live page's): the web pages.
std::vector<std::string> PageFolderFiles();
// A career folder: its season files and the records settings.
std::vector<std::string> CareerFolderFiles();
// The uploader folder: the hand-off file alone, an exact name (the folder is
// the uploader's, which holds files of its own).
std::vector<std::string> HandOffFolderFiles();

// A folder and the files the program saves there.
struct OwnFolder {
    std::string path;
    std::vector<std::string> files;
};
// The folders the season directory opens: the season folder and its
// "reports" and "html" folders (as the configuration names them).
std::vector<OwnFolder> SeasonDirectoryFolders(const MoxConfiguration& config);
// The folders the career opens: the career folder, its "reports" and "html"
// folders, and the live folder of the start folder progDir.
std::vector<OwnFolder> CareerFolders(const std::string& careerDir, const std::string& progDir);
