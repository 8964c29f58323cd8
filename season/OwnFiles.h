// The files the program saves in each of its folders, as names or patterns
// ("*.xtg", compared ignoring ASCII case): the one list of them. A save cut
// off by a crash can leave its hidden temporary file beside its target; when
// the program opens one of these folders it removes such a file only when it
// is named after one of these (platform::RemoveLeftoverTemporaryFiles): a
// look-alike of any other name may be a user's file.
//
// A new kind of file the program saves touches two places: its name here,
// in the list of its folder (a name a writer above this layer spells goes
// here as a constant the writer takes), and a writer in
// tests/crash/crash_consistency.cpp that saves it. That test fails when a
// file one of its writers saves is not in its folder's list here (a leftover
// of its save would stay after a crash), and when an entry of the season
// folder's or the career folder's list (the data files) is saved by none of
// its writers.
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

// The start folder: the program's settings, the viewer's settings (the
// viewer runs there), the school codes and their error list, the season box
// scores' scratch file and the web pages' include files.
std::vector<std::string> StartFolderFiles(const MoxConfiguration& config);
// The season directory: its data files (teams list, rosters, games lists,
// matches), its settings, the conference divisions and the schedule legend.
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
