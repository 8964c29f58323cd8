// The loaders of the settings files over hostile files: any bytes, cut at
// form-feed bytes, are the program settings "moxtn.ini", a season folder's
// "tngames.ini" and the viewer's "Vistrel.ini", in that order (a part not
// given leaves its file out). Each is read as the programs read it: the
// configuration (LoadConfig), the season folder's profile (LoadProfile),
// every stored setting of the main window (MainSettings) and the viewer's
// settings with the render defaults made from them.
//
// Texts are held to the 132 bytes a read gives, paths whole, numbers within
// their bounds. A save of what was read, nothing changed, leaves each file as
// it is; a value changed and saved reads back as written and the others as
// they were read, or the save is refused and the file left as it was.
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "FuzzSeason.h"
#include "platform/core/Files.h"
#include "platform/core/Ini.h"
#include "season/MainSettings.h"
#include "viewer/ViewerSettings.h"

namespace {

std::string Bytes(const std::string& path) { return platform::ReadFileBytes(path).value_or("<none>"); }

void Put(const std::string& path, const std::string& bytes) {
    fuzz::Check(platform::AtomicWriteFile(path, bytes), "the settings file is made");
}

bool Cut(const std::string& text) { return text.size() <= platform::kIniValueMax; }

// The failures the settings report, for a save that the file's form refuses.
std::vector<std::string>& Failures() {
    static std::vector<std::string> failures;
    return failures;
}

void CheckConfiguration(const std::string& ini) {
    gConfig.fixedFont = kDefaultFixedFont;
    gConfig.LoadConfig();
    fuzz::Check(Cut(gConfig.fixedFont), "the fixed font is held to a read's length");
    const std::string dataDir = gConfig.dataDir;
    const std::string fixedFont = gConfig.fixedFont;
    const std::string before = Bytes(ini);
    const bool reportFontAsFixed =
        platform::IniReadString(ini, "Report", "Font", kDefaultFixedFont) == gConfig.fixedFont;
    Failures().clear();
    gConfig.SaveConfig();
    // The report font is written from the fixed font: a change only while
    // the two differ.
    if (before != "<none>" && (reportFontAsFixed || !Failures().empty()))
        fuzz::Check(Bytes(ini) == before, "an unchanged configuration stays");
    gConfig.LoadConfig();
    fuzz::Check(gConfig.dataDir == dataDir && gConfig.fixedFont == fixedFont, "the configuration reads the same");
}

struct Profile {
    std::string heading, team, asOfPrefix, type, division, season;
    int startPrompt, boxFormat;
    bool operator==(const Profile&) const = default;
};

Profile LoadProfile() {
    gDirectory.Heading.clear();
    gDirectory.Team.clear();
    gDirectory.AsOfPrefix = "Through games of";
    gDirectory.Type.clear();
    gDirectory.Division.clear();
    gDirectory.Season.clear();
    gDirectory.LoadProfile();
    const MoxtnDirectory& d = gDirectory;
    return {d.Heading, d.Team, d.AsOfPrefix, d.Type, d.Division, d.Season, d.StartPrompt, d.BoxFormat};
}

void CheckProfile(const std::string& ini) {
    const Profile read = LoadProfile();
    for (const std::string* text :
         {&read.heading, &read.team, &read.asOfPrefix, &read.type, &read.division, &read.season})
        fuzz::Check(Cut(*text), "a profile text is held to a read's length");
    fuzz::Check(read.startPrompt == 0 || read.startPrompt == 1, "the start prompt is a switch");
    const std::string before = Bytes(ini);
    gDirectory.SaveProfile();
    fuzz::Check(Bytes(ini) == before, "an unchanged profile leaves the file as it is");

    Failures().clear();
    gDirectory.Heading = "Fuzz heading";
    gDirectory.SaveProfile();
    Profile expected = read;
    if (Failures().empty())
        expected.heading = "Fuzz heading";
    else
        fuzz::Check(Bytes(ini) == before, "a refused profile save leaves the file as it is");
    fuzz::Check(LoadProfile() == expected, "the profile reads back as saved");
}

// Every stored setting of the main window, read, written back unchanged (no
// change of the file) and read again.
void CheckMainSettings(const std::string& programIni, const std::string& dirIni) {
    MainSettings& settings = GetMainSettings();
    const TextPreference texts[] = {
        pref::kCareerMenWomen,
        pref::kImportDir,
        pref::kReportTopMargin,
        pref::kReportLeftMargin,
        pref::kReportSaveDir,
        pref::kBackupDirectory,
        pref::kHtmlCopyToDisk,
        pref::kHtmlBody,
        pref::kHtmlFontFace,
        pref::kHtmlFontSmall,
        pref::kHtmlFontMedium,
        pref::kHtmlFontLarge,
        pref::kHtmlFontHdg,
        pref::kHtmlStatBgColor,
        pref::kHtmlStatTextColor,
        pref::kHtmlStatTable,
        pref::kSortBy,
        pref::kTmTopNat,
        pref::kTmTopReg,
        pref::kIndTopNat,
        pref::kIndTopReg,
        pref::kSeasonTeam,
        pref::kHtmlTop,
        pref::kHtmlBot,
        pref::kConfName,
        pref::kConfAbb,
        pref::kConfVenue,
        pref::kConfDivision,
        pref::kConfSeason,
        pref::kConfSinglesEntries,
        pref::kConfSinglesMin,
        pref::kConfDoublesEntries,
        pref::kConfDoublesMin,
        pref::kLiveHomeLogo,
        pref::kLiveFtpHost,
        pref::kReportFont,
        pref::kReportWindowSize,
    };
    const IntPreference numbers[] = {pref::kDateFormat, pref::kDoublesOne, pref::kGbgFormat, pref::kReportBold};
    const YesNoPreference switches[] = {pref::kIncludeCareer,   pref::kPostSeason,    pref::kVsRanked,
                                        pref::kMiscInfo,        pref::kSquash,        pref::kSandvb,
                                        pref::kCareerIndivHtml, pref::kConfOnlyPage,  pref::kTeamRosterPage,
                                        pref::kIndPages,        pref::kCareerIndPages};
    const std::string programBefore = Bytes(programIni);
    const std::string dirBefore = Bytes(dirIni);
    for (const TextPreference& p : texts) {
        const std::string value = settings.Read(p);
        fuzz::Check(p.whole || Cut(value), "a text setting is held to a read's length");
        fuzz::Check(settings.WriteIfChanged(p, value), "a setting passed through unchanged is no write");
        fuzz::Check(settings.Read(p) == value, "a setting reads the same again");
    }
    for (const IntPreference& p : numbers)
        fuzz::Check(settings.WriteIfChanged(p, settings.Read(p)), "a number unchanged");
    for (const YesNoPreference& p : switches)
        fuzz::Check(settings.WriteIfChanged(p, settings.Read(p)), "a switch unchanged");
    fuzz::Check(Bytes(programIni) == programBefore && Bytes(dirIni) == dirBefore,
                "settings written unchanged leave their files as they are");

    std::vector<std::string> before;
    for (const TextPreference& p : texts) before.push_back(settings.Read(p));
    const bool written = settings.Write(pref::kConfName, "Fuzz conference") &&
                         settings.Write(pref::kHtmlCopyToDisk, "/fuzz/caf\xC3\xA9");
    if (!written) return;
    fuzz::Check(settings.Read(pref::kConfName) == "Fuzz conference", "a changed text reads back");
    fuzz::Check(settings.Read(pref::kHtmlCopyToDisk) == "/fuzz/caf\xC3\xA9", "a changed folder reads back");
    for (std::size_t i = 0; i < std::size(texts); ++i) {
        const std::string key = texts[i].key;
        if (key == pref::kConfName.key || key == pref::kHtmlCopyToDisk.key) continue;
        fuzz::Check(settings.Read(texts[i]) == before[i], "the other settings read as before");
    }
}

void CheckViewerSettings(const std::string& ini) {
    platform::IniBaseline taken;
    const ViewerSettings read = LoadViewerSettings(ini, &taken);
    fuzz::Check(Cut(read.fontName), "the font name is held to a read's length");
    for (const InchesSetting* inches : {&read.marginLeft, &read.marginRight, &read.marginTop, &read.marginBottom,
                                        &read.image1Height, &read.image2Height})
        fuzz::Check(std::isfinite(inches->Value()) && std::abs(inches->Value()) <= kMaxReportNumber,
                    "a measure is a number within its bounds");
    fuzz::Check(read.RenderPenWidth() <= 0, "the pen width is hundredths of an inch");
    const std::string before = Bytes(ini);
    std::string error;
    // A file that is not there gets every key.
    fuzz::Check(SaveViewerSettings(ini, read, &error, &taken) || before != "<none>", "a new file is written");
    if (before != "<none>") fuzz::Check(Bytes(ini) == before, "unchanged viewer settings leave the file as it is");
    const std::string saved = Bytes(ini);

    ViewerSettings changed = read;
    changed.marginLeft = "0.77";
    changed.image2 = "/fuzz/\xE4\xB8\xAD.jpg";
    if (!SaveViewerSettings(ini, changed, &error, &taken)) {
        fuzz::Check(Bytes(ini) == saved, "a refused viewer save leaves the file as it is");
        return;
    }
    const ViewerSettings back = LoadViewerSettings(ini);
    fuzz::Check(back.marginLeft == changed.marginLeft && back.image2 == changed.image2, "the changes read back");
    fuzz::Check(back.fontName == read.fontName && back.penWidth == read.penWidth && back.enabled == read.enabled &&
                    back.imageDir == read.imageDir,
                "the viewer's other settings read as before");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string start = fuzz::SeasonStart("settings_loaders");
    static const bool hooked = [] {
        GetMainSettings().reportFailure = [](const std::string& message) { Failures().push_back(message); };
        return true;
    }();
    (void)hooked;
    const std::string season = start + "/season";
    gConfig.dataDir = season;
    gConfig.SetDataDirectory();
    const std::string programIni = gConfig.programIniPath;
    const std::string dirIni = gConfig.dirIniPath;
    const std::string viewerIni = ViewerIniPath(start);
    const std::string files[] = {programIni, dirIni, viewerIni};
    const std::vector<std::string> parts = fuzz::Parts(fuzz::Text(data, size), 3);
    for (std::size_t i = 0; i < std::size(files); ++i) {
        std::filesystem::remove(files[i]);
        if (i < parts.size()) Put(files[i], parts[i]);
    }

    CheckConfiguration(programIni);
    // The season folder stays the scratch one, whatever the file named.
    gConfig.dataDir = season;
    gConfig.SetDataDirectory();
    CheckProfile(dirIni);
    CheckMainSettings(programIni, dirIni);
    CheckViewerSettings(viewerIni);
    platform::ForgetIniFiles();
    return 0;
}
