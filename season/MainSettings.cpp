/*
 * Reads and writes typed preferences in two INI files and remembers, per file, section and key,
 * the text this program last read or stored. Reads go through the platform's INI functions and
 * note their result in that shared baseline. Writes turn the value into text, collect it in a
 * SettingsGroup and reach the disk at Commit; a single write is a group of one key. A value the
 * user set is marked in the baseline before it joins the group, while others are compared with
 * what was noted. So a value must be read before a conditional save of it can tell that nothing
 * changed.
 */
#include "season/MainSettings.h"

#include <string>
#include <utility>

#include "common/LineFiles.h"
#include "common/StrUtils.h"
#include "common/ToInt.h"
#include "platform/core/Dialogs.h"
#include "platform/core/Files.h"
#include "platform/core/Ini.h"
#include "season/MoxConfiguration.h"

MainSettings::MainSettings(const MoxConfiguration& config) : config_(config) {}

// Looked up in the configuration at each call, so reads follow dirIniPath when SetDataDirectory
// moves it to another season folder.
const std::string& MainSettings::PathOf(SettingsFile file) const {
    return file == SettingsFile::Program ? config_.programIniPath : config_.dirIniPath;
}

void MainSettings::Take(SettingsFile file, const char* section, const char* key, std::string stored) const {
    taken_.Note(PathOf(file), section, key, std::move(stored));
}

namespace {

// The text a value is stored as: a text as it stands, a number as "%i", a
// switch as "Y" or "N".
std::string Stored(const std::string& text) { return text; }
std::string Stored(int value) { return std::to_string(value); }
// A const char* passed to Stored would land here, since pointer to bool beats the conversion to
// std::string, and give "Y". Text defaults are therefore passed on without Stored.
std::string Stored(bool on) { return on ? "Y" : "N"; }

}  // namespace

std::string MainSettings::Read(const TextPreference& p) const {
    std::string value = p.whole ? platform::IniReadPath(PathOf(p.file), p.section, p.key, p.def)
                                : platform::IniReadString(PathOf(p.file), p.section, p.key, p.def);
    Take(p.file, p.section, p.key, value);
    return value;
}

int MainSettings::Read(const IntPreference& p) const {
    const int value = ToInt(platform::IniReadString(PathOf(p.file), p.section, p.key, Stored(p.def)));
    // Notes the number converted back to text, not the file's own spelling, so it equals what a
    // later save builds from the same number.
    Take(p.file, p.section, p.key, Stored(value));
    return value;
}

bool MainSettings::Read(const YesNoPreference& p) const {
    // The comparison is exact: a stored "1" reads as off and is noted as "N".
    const bool on = platform::IniReadString(PathOf(p.file), p.section, p.key, Stored(p.def)) == Stored(true);
    Take(p.file, p.section, p.key, Stored(on));
    return on;
}

void MainSettings::NoteShown(const IntPreference& p, int shown) const { Take(p.file, p.section, p.key, Stored(shown)); }

template <class T, class V>
bool MainSettings::WriteOne(const Preference<T>& p, const V& value, bool set) {
    SettingsGroup group(*this);
    group.Put(p, Stored(value), set);
    return group.Commit();
}

bool MainSettings::Write(const TextPreference& p, const std::string& value) { return WriteOne(p, value, true); }
bool MainSettings::Write(const IntPreference& p, int value) { return WriteOne(p, value, true); }
bool MainSettings::Write(const YesNoPreference& p, bool on) { return WriteOne(p, on, true); }

bool MainSettings::WriteIfChanged(const TextPreference& p, const std::string& value) {
    return WriteOne(p, value, false);
}
bool MainSettings::WriteIfChanged(const IntPreference& p, int value) { return WriteOne(p, value, false); }
bool MainSettings::WriteIfChanged(const YesNoPreference& p, bool on) { return WriteOne(p, on, false); }

std::string MainSettings::ReadFtpPassword() const {
    const TextPreference& p = pref::kLiveFtpPassword;
    std::string password = config_.ReadFtpPassword();
    // The baseline holds the password in its unprotected form, the form SaveFtpPassword compares
    // with.
    Take(p.file, p.section, p.key, password);
    return password;
}

bool MainSettings::SaveFtpPassword(const std::string& password, bool typed) {
    const TextPreference& p = pref::kLiveFtpPassword;
    const std::string& path = PathOf(p.file);
    // Stored protected, so the file's text is not what the user typed: the
    // password as read or last stored stands for it.
    if (!typed && taken_.Holds(path, p.section, p.key, password) && platform::CurrentStamp(path)) return true;
    // On failure the baseline keeps the earlier password, so a later save of the new one is not
    // mistaken for unchanged.
    if (!config_.SaveFtpPassword(password)) return false;
    Take(p.file, p.section, p.key, password);
    return true;
}

SettingsGroup::SettingsGroup(MainSettings& settings)
    : settings_(settings),
      program_(settings.PathOf(SettingsFile::Program)),
      directory_(settings.PathOf(SettingsFile::Directory)) {}

template <class T>
void SettingsGroup::Put(const Preference<T>& p, const std::string& stored, bool set) {
    // The mark must come before the edit is given the same baseline, or a value equal to the one
    // read would count as unchanged.
    if (set) settings_.MarkSet(p);
    if (p.whole)
        EditOf(p.file).SetPath(p.section, p.key, stored, &settings_.taken_);
    else
        EditOf(p.file).Set(p.section, p.key, stored, &settings_.taken_);
}

void SettingsGroup::Set(const TextPreference& p, const std::string& value) { Put(p, value, true); }
void SettingsGroup::Set(const IntPreference& p, int value) { Put(p, Stored(value), true); }
void SettingsGroup::Set(const YesNoPreference& p, bool on) { Put(p, Stored(on), true); }

void SettingsGroup::SetIfChanged(const TextPreference& p, const std::string& value) { Put(p, value, false); }
void SettingsGroup::SetIfChanged(const IntPreference& p, int value) { Put(p, Stored(value), false); }
void SettingsGroup::SetIfChanged(const YesNoPreference& p, bool on) { Put(p, Stored(on), false); }

// Compares against the caller's baseline instead of taken_, so the caller has to note its own
// reads there.
void SettingsGroup::SetKey(SettingsFile file, const std::string& section, const std::string& key,
                           const std::string& value, platform::IniBaseline& baseline) {
    EditOf(file).Set(section, key, value, &baseline);
}

// A failure in the program file does not stop the directory file from being written. If both fail,
// two reports go out, the result is false and LastError holds the directory file's reason. A group
// without keys succeeds and clears LastError.
bool SettingsGroup::Commit() {
    bool ok = true;
    for (SettingsFile file : {SettingsFile::Program, SettingsFile::Directory}) {
        platform::IniEdit& edit = EditOf(file);
        if (edit.empty()) continue;
        std::string error;
        if (edit.Commit(&error)) continue;
        settings_.ReportFailure(settings_.PathOf(file), error);
        ok = false;
    }
    if (ok) settings_.lastError_.clear();
    return ok;
}

void MainSettings::ReportFailure(const std::string& path, const std::string& reason) {
    // LastError must not be empty after a failure, as empty means success; the message still gets
    // the reason as passed.
    lastError_ = reason.empty() ? std::string("cannot write") : reason;
    if (reportFailure) reportFailure(platform::SettingsNotSavedMessage(path, reason));
}

bool MainSettings::ReportUnreadable(const std::string& path) {
    const std::string why = platform::IniReadRefusal(path);
    if (why.empty()) return false;
    ShowMessage(platform::SettingsNotReadMessage(path, why) + ".");
    return true;
}

bool SettingsFileMissing(const std::string& path) {
    return !VisibleFileExists(path) && platform::IniReadRefusal(path).empty();
}

void ReportSettingsNotSaved(const std::string& path, const std::string& reason) {
    GetMainSettings().ReportFailure(path, reason);
}

// Built on the first call and shared by all callers, so a value read in one window counts as known
// when another saves it.
MainSettings& GetMainSettings() {
    static MainSettings settings(gConfig);
    return settings;
}

std::string NormalizeConfVenue(const std::string& text) {
    std::string v = StrTrimControls(text);
    // The cast keeps bytes above 127 from reaching AnsiUpper as negative numbers.
    for (char& c : v) c = static_cast<char>(AnsiUpper(static_cast<unsigned char>(c)));
    // Only the first letter decides: "mixed" becomes "MENS", "w" becomes "WOMENS", "coed" stays
    // "COED" and an empty text stays empty.
    if (!v.empty() && v[0] == 'M') v = "MENS";
    if (!v.empty() && v[0] == 'W') v = "WOMENS";
    return v;
}
