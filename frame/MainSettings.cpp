/*
 * Reads and writes typed preferences in two INI files, one for the program and one for the
 * directory, picked through PathOf by the file each preference names. Single writes end in Finish,
 * while SettingsGroup gathers several changes and writes them in Commit. Failures from both ways
 * meet in ReportFailure, which keeps the reason in lastError_ and hands a message to the
 * reportFailure callback if one is set; a success clears lastError_.
 */
#include "frame/MainSettings.h"

#include <string>

#include "common/StrUtils.h"
#include "common/ToInt.h"
#include "frame/MoxConfiguration.h"
#include "platform/core/Dialogs.h"
#include "platform/core/Ini.h"

MainSettings::MainSettings(const MoxConfiguration& config) : config_(config) {}

const std::string& MainSettings::PathOf(SettingsFile file) const {
    return file == SettingsFile::Program ? config_.programIniPath : config_.dirIniPath;
}

std::string MainSettings::Read(const TextPreference& p) const {
    if (p.whole) return platform::IniReadPath(PathOf(p.file), p.section, p.key, p.def);
    return platform::IniReadString(PathOf(p.file), p.section, p.key, p.def, platform::kIniValueMax);
}

int MainSettings::Read(const IntPreference& p) const {
    // The default travels as text, so it passes through the same conversion as a stored value.
    return ToInt(platform::IniReadString(PathOf(p.file), p.section, p.key, std::to_string(p.def)));
}

bool MainSettings::Read(const YesNoPreference& p) const {
    // Only an exact "Y" counts as on; other stored text, such as "1", reads as off.
    return platform::IniReadString(PathOf(p.file), p.section, p.key, p.def ? "Y" : "N") == "Y";
}

bool MainSettings::Write(const TextPreference& p, const std::string& value) {
    std::string error;
    const bool ok = platform::IniWriteString(PathOf(p.file), p.section, p.key, value, &error);
    return Finish(ok, p.file, error);
}

bool MainSettings::Write(const IntPreference& p, int value) {
    std::string error;
    const bool ok = platform::IniWriteInt(PathOf(p.file), p.section, p.key, value, &error);
    return Finish(ok, p.file, error);
}

bool MainSettings::Write(const YesNoPreference& p, bool on) {
    std::string error;
    const bool ok = platform::IniWriteString(PathOf(p.file), p.section, p.key, on ? "Y" : "N", &error);
    return Finish(ok, p.file, error);
}

bool MainSettings::Finish(bool ok, SettingsFile file, const std::string& error) {
    if (ok) {
        lastError_.clear();
        return true;
    }
    ReportFailure(PathOf(file), error);
    return false;
}

SettingsGroup::SettingsGroup(MainSettings& settings)
    : settings_(settings),
      program_(settings.PathOf(SettingsFile::Program)),
      directory_(settings.PathOf(SettingsFile::Directory)) {}

void SettingsGroup::Set(const TextPreference& p, const std::string& value) { SetKey(p.file, p.section, p.key, value); }

void SettingsGroup::Set(const IntPreference& p, int value) { SetKey(p.file, p.section, p.key, std::to_string(value)); }

void SettingsGroup::Set(const YesNoPreference& p, bool on) { SetKey(p.file, p.section, p.key, on ? "Y" : "N"); }

void SettingsGroup::SetKey(SettingsFile file, const std::string& section, const std::string& key,
                           const std::string& value) {
    EditOf(file).Set(section, key, value);
}

// The files are committed one after the other, and a failure in the first does not stop the
// second, so one may be saved while the other is not. With nothing staged the result is true. If
// both fail, lastError_ keeps the reason of the directory file, which comes last.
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
    // An empty reason is replaced here so that lastError_ is not blank after a failure; the
    // message below gets the reason as it was passed.
    lastError_ = reason.empty() ? std::string("cannot write") : reason;
    if (reportFailure) reportFailure(platform::SettingsNotSavedMessage(path, reason));
}

// True means that the file was refused and the user has been told.
bool MainSettings::ReportUnreadable(const std::string& path) {
    const std::string why = platform::IniReadRefusal(path);
    if (why.empty()) return false;
    ShowMessage(platform::SettingsNotReadMessage(path, why) + ".");
    return true;
}

void ReportSettingsNotSaved(const std::string& path, const std::string& reason) {
    GetMainSettings().ReportFailure(path, reason);
}

MainSettings& GetMainSettings() {
    static MainSettings settings(gConfig);
    return settings;
}

std::string NormalizeConfVenue(const std::string& text) {
    std::string v = StrTrimControls(text);
    for (char& c : v) c = static_cast<char>(AnsiUpper(static_cast<unsigned char>(c)));
    // The first letter decides: "men" is raised to "MEN" and becomes "MENS", while "coed" stays
    // "COED" and an empty text stays empty.
    if (!v.empty() && v[0] == 'M') v = "MENS";
    if (!v.empty() && v[0] == 'W') v = "WOMENS";
    return v;
}
