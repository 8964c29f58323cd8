// The program's stored settings: every INI key of the main window, the
// report window, the entry windows' live page and the configuration is
// declared once below with its file, section and default, and read and
// written through MainSettings, its one holder. The windows call
// MainSettings; they never name an INI key themselves. The other keys have
// one holder each too: the season folder's profile (season/MoxDirectory.cpp,
// [Options] Team, the current team, among them), the window positions
// (season/MoxWindowPos.cpp), the periods of a cleared match
// (ClearedMatchPeriods, match/MoxtnGame.h), the career records settings
// (stats/CareerRecords.cpp) and the viewer's (viewer/ViewerSettings.h).
#pragma once

#include <functional>
#include <string>

#include "platform/core/Ini.h"

class MoxConfiguration;

enum class SettingsFile { Program, Directory };

// One stored setting. T is const char* for a text, int for a number read
// with ToInt and written "%i", bool for a "Y"/"N" switch (on exactly when
// the stored value is "Y"). A text marked whole is a folder or file path:
// never cut, and read and written in the bytes the file system names it by,
// whatever the settings file's form (platform::IniReadPath).
template <class T>
struct Preference {
    SettingsFile file;
    const char* section;
    const char* key;
    T def;
    bool whole = false;
};

using TextPreference = Preference<const char*>;
using IntPreference = Preference<int>;
using YesNoPreference = Preference<bool>;

// The fixed-pitch font until the program INI names another; the report
// window's font while the file names none.
inline constexpr const char* kDefaultFixedFont = "Lucida Sans Typewriter";

namespace pref {

constexpr SettingsFile kDir = SettingsFile::Directory;
constexpr SettingsFile kProg = SettingsFile::Program;

// ---- Program INI: the configuration (MoxConfiguration::LoadConfig and
// SaveConfig). The season directory is read with the start directory's
// "samples" as its default.
inline constexpr TextPreference kDirGames{kProg, "MoxConfig", "DirGames", "", true};
inline constexpr TextPreference kFixedFont{kProg, "MoxConfig", "FixedFont", kDefaultFixedFont};

// ---- Program INI
inline constexpr TextPreference kCareerMenWomen{kProg, "Career", "MenWomen", "WOMENS"};
// The folder last used to export or import a match or a roster.
inline constexpr TextPreference kImportDir{kProg, "Utilities", "ImportDir", "", true};
// The report window: its margins (lines, characters) and the folder of its
// last "Save" (the home folder while there is none).
inline constexpr TextPreference kReportTopMargin{kProg, "Report", "TopMargin", "0"};
inline constexpr TextPreference kReportLeftMargin{kProg, "Report", "LeftMargin", "0"};
inline constexpr TextPreference kReportSaveDir{kProg, "Report", "SaveDir", "", true};
// The report window's font (written from the fixed font by the
// configuration's save), its bold switch (on when not 0) and its size
// ("height,width"; the window's own while either is below 1).
inline constexpr TextPreference kReportFont{kProg, "Report", "Font", kDefaultFixedFont};
inline constexpr IntPreference kReportBold{kProg, "Report", "Bold", 0};
inline constexpr TextPreference kReportWindowSize{kProg, "Report", "WindowSize", "0,0"};
// The folder of the last backup or restore (read with the platform's backup
// folder as its default).
inline constexpr TextPreference kBackupDirectory{kProg, "Backup", "Directory", "", true};

// ---- Program INI: web tailoring (HTML tab)
// The folder last chosen by "Copy HTML to disk".
inline constexpr TextPreference kHtmlCopyToDisk{kProg, "Html", "CopyToDisk", "c:", true};
inline constexpr TextPreference kHtmlBody{kProg, "Html", "Body", "bgcolor=\"#ffffff\""};
inline constexpr TextPreference kHtmlFontFace{kProg, "Html", "FontFace", "verdana"};
inline constexpr TextPreference kHtmlFontSmall{kProg, "Html", "FontSmall", "1"};
inline constexpr TextPreference kHtmlFontMedium{kProg, "Html", "FontMedium", "2"};
inline constexpr TextPreference kHtmlFontLarge{kProg, "Html", "FontLarge", "3"};
inline constexpr TextPreference kHtmlFontHdg{kProg, "Html", "FontHdg", "+1"};
inline constexpr TextPreference kHtmlStatBgColor{kProg, "Html", "StatBgColor", "#00008b"};
inline constexpr TextPreference kHtmlStatTextColor{kProg, "Html", "StatTextColor", "#ffffff"};
inline constexpr TextPreference kHtmlStatTable{kProg, "Html", "StatTable", "border=0 cellspacing=5"};

// ---- Directory INI: defaults for a new match (Results entry tab)
inline constexpr IntPreference kDateFormat{kDir, "Game", "DateFormat", 0};
inline constexpr IntPreference kDoublesOne{kDir, "Game", "DoublesOne", 0};  // on when not 0

// ---- Directory INI: Season tab
inline constexpr IntPreference kGbgFormat{kDir, "Season", "GbgFormat", 2};
inline constexpr TextPreference kSortBy{kDir, "Season", "SortBy", "Name"};
inline constexpr TextPreference kTmTopNat{kDir, "Season", "TmTopNat", "20"};
inline constexpr TextPreference kTmTopReg{kDir, "Season", "TmTopReg", "20"};
inline constexpr TextPreference kIndTopNat{kDir, "Season", "IndTopNat", "100"};
inline constexpr TextPreference kIndTopReg{kDir, "Season", "IndTopReg", "100"};
inline constexpr YesNoPreference kIncludeCareer{kDir, "Season", "IncludeCareer", false};
inline constexpr YesNoPreference kPostSeason{kDir, "Season", "PostSeason", true};
inline constexpr YesNoPreference kVsRanked{kDir, "Season", "VsRanked", true};
inline constexpr YesNoPreference kMiscInfo{kDir, "Season", "MiscInfo", true};
inline constexpr YesNoPreference kSquash{kDir, "Season", "Squash", false};
inline constexpr YesNoPreference kSandvb{kDir, "Season", "Sandvb", false};
// The team last picked on the Season tab, written with the current team
// and read by nothing of this program: the label shows the current team,
// [Options] Team, the profile's (MoxDirectory::Team), whose season reports
// and pages it names, also after a change of season directory.
inline constexpr TextPreference kSeasonTeam{kDir, "Season", "Team", ""};

// ---- Directory INI: Career tab
inline constexpr YesNoPreference kCareerIndivHtml{kDir, "Career", "IndivHtml", true};

// ---- Directory INI: HTML tab
inline constexpr YesNoPreference kConfOnlyPage{kDir, "Season", "ConfOnlyPage", false};
inline constexpr YesNoPreference kTeamRosterPage{kDir, "Season", "TeamRosterPage", false};
inline constexpr YesNoPreference kIndPages{kDir, "Season", "IndPages", false};
inline constexpr YesNoPreference kCareerIndPages{kDir, "Career", "IndPages", false};
inline constexpr TextPreference kHtmlTop{kDir, "Html", "Top", "top.htm", true};
inline constexpr TextPreference kHtmlBot{kDir, "Html", "Bot", "bot.htm", true};

// ---- Directory INI: Conference tab
inline constexpr TextPreference kConfName{kDir, "Conf", "Name", ""};
inline constexpr TextPreference kConfAbb{kDir, "Conf", "Abb", ""};
inline constexpr TextPreference kConfVenue{kDir, "Conf", "Venue", ""};
inline constexpr TextPreference kConfDivision{kDir, "Conf", "Division", ""};
inline constexpr TextPreference kConfSeason{kDir, "Conf", "Season", ""};
inline constexpr TextPreference kConfSinglesEntries{kDir, "Conf", "SinglesEntries", "10"};
inline constexpr TextPreference kConfSinglesMin{kDir, "Conf", "SinglesMin", "1"};
inline constexpr TextPreference kConfDoublesEntries{kDir, "Conf", "DoublesEntries", "10"};
inline constexpr TextPreference kConfDoublesMin{kDir, "Conf", "DoublesMin", "1"};

// ---- Directory INI: the live page of the entry windows: the logos the
// page shows, and the FTP settings of its upload. The password is stored
// protected: read and written through ReadFtpPassword and SaveFtpPassword.
inline constexpr TextPreference kLiveHomeLogo{kDir, "Live", "HomeLogo", ""};
inline constexpr TextPreference kLiveVisLogo{kDir, "Live", "VisLogo", ""};
inline constexpr TextPreference kLiveTourLogo{kDir, "Live", "TourLogo", ""};
inline constexpr TextPreference kLiveFtpHost{kDir, "Live", "FtpHost", ""};
inline constexpr TextPreference kLiveFtpUserid{kDir, "Live", "FtpUserid", ""};
inline constexpr TextPreference kLiveFtpPassword{kDir, "Live", "FtpPassword", ""};
inline constexpr TextPreference kLiveFtpDirectory{kDir, "Live", "FtpDirectory", ""};

// The number a default text stands for (the digits at its start).
constexpr int DefaultNumber(const char* text) {
    int n = 0;
    for (; *text >= '0' && *text <= '9'; ++text) n = n * 10 + (*text - '0');
    return n;
}

}  // namespace pref

// Reads and writes the preferences through the configuration's two INI
// files. A failed write is reported through the one failure hook (the main
// window puts it on its status line and into the diagnostics log).
//
// A write changes only what the program set: what the user sets (a pick, a
// folder chosen, a click, text typed in or retyped, a call of Write) is
// written whatever it equals, even the value read, since another program may
// have saved another meanwhile; what the user did not set now (an edit only
// passed through, a box set from the file as the window shows it) is written
// only when it is not the value read or last written here, so another
// program's save of that key stands. Every value read here is what the
// program holds of its key (the windows show what they read).
class MainSettings {
public:
    explicit MainSettings(const MoxConfiguration& config);

    std::string Read(const TextPreference& p) const;
    int Read(const IntPreference& p) const;
    bool Read(const YesNoPreference& p) const;

    // A value the user set: written whatever the file holds.
    [[nodiscard]] bool Write(const TextPreference& p, const std::string& value);
    [[nodiscard]] bool Write(const IntPreference& p, int value);
    [[nodiscard]] bool Write(const YesNoPreference& p, bool on);

    // A value the program holds that the user did not set now: written only
    // when it is not the value read or last written here.
    [[nodiscard]] bool WriteIfChanged(const TextPreference& p, const std::string& value);
    [[nodiscard]] bool WriteIfChanged(const IntPreference& p, int value);
    [[nodiscard]] bool WriteIfChanged(const YesNoPreference& p, bool on);

    // Notes the value a control shows for a key it was set from, when it
    // shows another than the one read (a choice's number past its last item
    // shows as the last): a later save that the user did not set leaves the
    // key as the file holds it while the control still shows that value.
    void NoteShown(const IntPreference& p, int shown) const;

    // Notes that the user set a key whose value a later save writes with
    // others (the season folder chosen, in the configuration's save): that
    // save writes it whatever it equals.
    template <class T>
    void MarkSet(const Preference<T>& p) {
        taken_.MarkSet(PathOf(p.file), p.section, p.key);
    }

    // [Live] FtpPassword as the user typed it (stored protected, see
    // MoxConfiguration::ReadFtpPassword), and its save: with typed (the user
    // typed into the field) whatever it equals, else only when it is not the
    // password read or last stored. A password that cannot be protected is
    // refused with a message, a failed write reported as the others. True
    // when stored (or left as read).
    std::string ReadFtpPassword() const;
    [[nodiscard]] bool SaveFtpPassword(const std::string& password, bool typed);

    // Why the last failed write failed ("" after a good one).
    const std::string& LastError() const { return lastError_; }

    // Called with a message ("Settings not saved: <file>: <reason>") for
    // each failed write.
    std::function<void(const std::string& message)> reportFailure;

    // Reports a failed write of path (reason "" when unknown) through
    // reportFailure and keeps the reason as LastError.
    void ReportFailure(const std::string& path, const std::string& reason);

    // Tells the user in a message of a settings file at path that is there
    // but cannot be read (not a regular file, too large), whose defaults are
    // used instead; says nothing of a readable or missing file. True when it
    // told.
    bool ReportUnreadable(const std::string& path);

private:
    friend class SettingsGroup;
    const std::string& PathOf(SettingsFile file) const;
    // The value of a key as this program last read or wrote it.
    void Take(SettingsFile file, const char* section, const char* key, std::string stored) const;
    // One key written alone, set by the user or not.
    template <class T, class V>
    bool WriteOne(const Preference<T>& p, const V& value, bool set);

    const MoxConfiguration& config_;
    std::string lastError_;
    mutable platform::IniBaseline taken_;
};

// The keys of one save (a dialog, the directory profile, the configuration)
// collected and written together: Commit writes each INI file once, with all
// its keys, so a crash leaves the whole old group or the whole new one. A
// file that could not be written is reported once, as a single write is.
class SettingsGroup {
public:
    explicit SettingsGroup(MainSettings& settings);

    // A value the user set: written whatever the file holds.
    void Set(const TextPreference& p, const std::string& value);
    void Set(const IntPreference& p, int value);
    void Set(const YesNoPreference& p, bool on);
    // A value the program holds that the user did not set now: written only
    // when it is not the value read or last written (or into a file made
    // new).
    void SetIfChanged(const TextPreference& p, const std::string& value);
    void SetIfChanged(const IntPreference& p, int value);
    void SetIfChanged(const YesNoPreference& p, bool on);
    // A key that is not in the table (the directory profile's own), written
    // unless its holder's baseline holds it (see IniBaseline).
    void SetKey(SettingsFile file, const std::string& section, const std::string& key, const std::string& value,
                platform::IniBaseline& baseline);

    // Writes the keys set so far; false when a file could not be written.
    [[nodiscard]] bool Commit();

private:
    friend class MainSettings;
    platform::IniEdit& EditOf(SettingsFile file) { return file == SettingsFile::Program ? program_ : directory_; }
    // A key with the text it is stored as; set: the user set it.
    template <class T>
    void Put(const Preference<T>& p, const std::string& stored, bool set);

    MainSettings& settings_;
    platform::IniEdit program_;
    platform::IniEdit directory_;
};

// The settings of the program's configuration.
MainSettings& GetMainSettings();

// Whether nothing at all stands at a settings file's path (no file, also
// none that cannot be read, no folder, no pipe): only then do the programs
// make it with its defaults unasked.
bool SettingsFileMissing(const std::string& path);

// Reports a failed write of a settings file made outside MainSettings (the
// stored FTP password, window positions) the same way.
void ReportSettingsNotSaved(const std::string& path, const std::string& reason);

// Conference venue as stored: blanks and control characters trimmed, upper
// case; a text starting with "M" is "MENS", one starting with "W" "WOMENS".
std::string NormalizeConfVenue(const std::string& text);
