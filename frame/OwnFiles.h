// The files the program saves in each of its folders, as names or patterns
// ("*.xtg", compared ignoring ASCII case). A save cut off by a crash can
// leave its hidden temporary file beside its target; when the program opens
// one of these folders it removes such a file only when it is named after
// one of these (platform::RemoveLeftoverTemporaryFiles): a look-alike of any
// other name may be a user's file.
#pragma once

#include <string>
#include <vector>

class MoxConfiguration;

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
