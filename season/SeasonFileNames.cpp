#include "season/SeasonFileNames.h"

#include <filesystem>

#include "common/LineFiles.h"
#include "common/StrUtils.h"
#include "platform/core/AsciiCase.h"
#include "platform/core/Blanks.h"
#include "platform/core/Files.h"
#include "season/MoxConfiguration.h"

bool IsUsableId(const std::string& id) {
    return platform::IsSafePathComponent(id) && ValidateFileName(StrTrimRight(id)) == 0;
}

std::string SeasonFilePath(const std::string& name, const std::string& ext) {
    if (!IsUsableId(name)) return {};
    const std::string base = StrTrimRight(name);
    return platform::ResolveExisting(gConfig.dataDir, ext.empty() ? base : base + "." + ext);
}

bool SameMatchFile(std::string_view a, std::string_view b) {
    a = platform::TrimTrailingBlanks(a);
    b = platform::TrimTrailingBlanks(b);
    if (a == b) return true;
    if (!platform::EqualsIgnoringAsciiCase(a, b)) return false;
    // Spellings that differ in case find one file: the one that is there
    // under either, or the one the first save writes. Only two files of
    // their own, side by side, are two matches.
    const std::string pathA = SeasonFilePath(std::string(a), gConfig.gameExt);
    const std::string pathB = SeasonFilePath(std::string(b), gConfig.gameExt);
    if (pathA.empty() || pathB.empty() || pathA == pathB) return pathA == pathB;
    std::error_code ec;
    return !std::filesystem::exists(pathA, ec);
}

std::string IdNameError(const std::string& id) {
    const platform::PathComponentCode code = platform::CheckPathComponent(id);
    return code == platform::kNameOk ? std::string() : platform::PathComponentErrorText(code);
}

std::string IdInputError(const std::string& id, const char* what, const char* ending, const char* separator) {
    if (id.empty()) return {};
    const std::string why = IdNameError(id);
    if (why.empty()) return {};
    return why + separator + what + " '" + id + "' is not allowed - re-enter a new " + ending + ".";
}

std::string MatchIdInputError(const std::string& id) { return IdInputError(id, "Game ID", "game ID", "\n\n"); }

bool MatchFileTaken(const std::string& id, const std::string& loadedAs) {
    if (id.empty() || id == loadedAs) return false;
    const std::string path = SeasonFilePath(id, gConfig.gameExt);
    std::error_code ec;
    if (path.empty() || !std::filesystem::exists(path, ec)) return false;
    // Another spelling of the loaded id finds the loaded file itself.
    return loadedAs.empty() || !SameMatchFile(id, loadedAs);
}
