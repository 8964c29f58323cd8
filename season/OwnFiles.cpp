/*
 * Builds the lists of file names and wildcard patterns that belong to the program in each of its
 * folders, mostly from the configured names and extensions. The season's data file kinds are put
 * together in one place, and both the file dialog filter and the data folder's patterns come from
 * them, so a change there reaches both. The folder functions at the end pair each directory with
 * its pattern list.
 */
#include "season/OwnFiles.h"

#include <iterator>

#include "common/IncludeFiles.h"
#include "common/ViewerIni.h"
#include "platform/core/Files.h"
#include "season/MoxConfiguration.h"
#include "season/MoxUtilities.h"

// The number goes in unchecked, so "3" gives "div3.txt" and "*" gives the pattern "div*.txt",
// which SeasonFolderFiles relies on.
std::string DivisionTeamsFileName(const std::string& number) { return "div" + number + ".txt"; }

std::vector<std::string> StartFolderFiles(const MoxConfiguration& config) {
    std::vector<std::string> files = {config.programIniName, kViewerIniName, gUtilities.fileName,
                                      platform::NameOf(MoxRpiCodes::RpiErrorsPath()), kBoxScoreScratchFileName};
    // The include files are in the start folder unless named by a full path.
    for (const char* include : {TopHtmlName, BotHtmlName})
        if (!platform::IsFullPath(include)) files.emplace_back(include);
    files.insert(files.end(), std::begin(kHelpFileNames), std::end(kHelpFileNames));
    return files;
}

std::vector<DataFileKind> SeasonDataFileKinds(const MoxConfiguration& config) {
    const DataFileKind all[] = {{"Match files", config.gameExt},
                                {"Directory files", config.gamesExt},
                                {"Roster files", config.rosterExt, false},
                                {"Teams list", config.teamsExt}};
    std::vector<DataFileKind> kinds;
    // A kind without an extension is dropped; its pattern would otherwise be a bare "*.".
    for (const DataFileKind& kind : all)
        if (!kind.extension.empty()) kinds.push_back(kind);
    return kinds;
}

std::string EditDataFilesFilter(const MoxConfiguration& config) {
    std::string filter;
    for (const DataFileKind& kind : SeasonDataFileKinds(config)) {
        const std::string pattern = "*." + kind.extension;
        // Each kind adds a label and a pattern, both ended by "|". With the extension "abc" and
        // labelClosed set, "Match files" adds "Match files (*.abc)|*.abc|".
        filter += kind.label + " (" + pattern + (kind.labelClosed ? ")" : "") + "|" + pattern + "|";
    }
    // The last entry has no "|" after it, and it keeps the filter usable when no extension is
    // configured.
    return filter + "All files (*.*)|*.*";
}

std::vector<std::string> SeasonFolderFiles(const MoxConfiguration& config) {
    std::vector<std::string> files;
    for (const DataFileKind& kind : SeasonDataFileKinds(config)) files.push_back("*." + kind.extension);
    files.insert(files.end(), {config.dirIniName, kDivisionsFileName, DivisionTeamsFileName("*"), kLegendFileName});
    return files;
}

std::vector<std::string> ReportFolderFiles() {
    return {"*.ind", "*.gbg", "*.res", "*.box", "*.pre", "*.rec", "*.tem", "*.txt"};
}

std::vector<std::string> PageFolderFiles() { return {"*.htm"}; }

std::vector<std::string> CareerFolderFiles() {
    // The std::string makes the + a concatenation if the extension is a plain character pointer.
    return {std::string("*.") + kSeasonFileExtension, kCareerRecordSettingsFile};
}

std::vector<std::string> HandOffFolderFiles() { return {kHandOffFileName}; }

std::vector<OwnFolder> SeasonDirectoryFolders(const MoxConfiguration& config) {
    return {{config.dataDir, SeasonFolderFiles(config)},
            {config.reportsDir, ReportFolderFiles()},
            {config.htmlDir, PageFolderFiles()}};
}

// The first three folders hang on careerDir, while the live folder lies under progDir.
std::vector<OwnFolder> CareerFolders(const std::string& careerDir, const std::string& progDir) {
    return {{careerDir, CareerFolderFiles()},
            {platform::JoinPath(careerDir, "reports"), ReportFolderFiles()},
            {platform::JoinPath(careerDir, "html"), PageFolderFiles()},
            {platform::JoinPath(progDir, kLiveFolderName), PageFolderFiles()}};
}
