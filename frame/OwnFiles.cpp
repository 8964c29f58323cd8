/*
 * Names the files the program writes itself in each of its folders, partly from fixed names and
 * partly from the configuration, as plain lists for a name comparison.
 */
#include "frame/OwnFiles.h"

#include "common/IncludeFiles.h"
#include "frame/MoxConfiguration.h"
#include "frame/MoxUtilities.h"
#include "platform/core/Files.h"

std::vector<std::string> StartFolderFiles(const MoxConfiguration& config) {
    std::vector<std::string> files = {config.programIniName, "Vistrel.ini", gUtilities.fileName,
                                      platform::NameOf(MoxRpiCodes::RpiErrorsPath()), "frag.txt"};
    // The include files are in the start folder unless named by a full path.
    for (const char* include : {TopHtmlName, BotHtmlName})
        if (!platform::IsFullPath(include)) files.emplace_back(include);
    return files;
}

std::vector<std::string> SeasonFolderFiles(const MoxConfiguration& config) {
    std::vector<std::string> files;
    // The extensions are kept without their dot, so "abc" gives "*.abc". An empty one is skipped,
    // since it would leave the bare pattern "*.".
    for (const std::string* ext : {&config.teamsExt, &config.rosterExt, &config.gamesExt, &config.gameExt})
        if (!ext->empty()) files.push_back("*." + *ext);
    files.insert(files.end(), {config.dirIniName, "divs.txt", "div*.txt", "xxlegend"});
    return files;
}

std::vector<std::string> ReportFolderFiles() {
    return {"*.ind", "*.gbg", "*.res", "*.box", "*.pre", "*.rec", "*.tem", "*.txt"};
}

std::vector<std::string> PageFolderFiles() { return {"*.htm"}; }
