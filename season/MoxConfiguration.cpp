#include "season/MoxConfiguration.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>
#include <mutex>
#include <system_error>
#include <unordered_map>

#include "common/GalList.h"
#include "common/LineFiles.h"
#include "common/ToInt.h"
#include "platform/core/Clock.h"
#include "platform/core/CodePage.h"
#include "platform/core/Dialogs.h"
#include "platform/core/Env.h"
#include "platform/core/Files.h"
#include "platform/core/Ini.h"
#include "platform/core/Protect.h"
#include "season/ListFiles.h"
#include "season/MainOptions.h"
#include "season/MainSettings.h"
#include "season/MoxWindowPos.h"
#include "season/OwnFiles.h"

namespace {

std::string CurrentDirectory() {
    std::error_code ec;
    std::filesystem::path p = std::filesystem::current_path(ec);
    return ec ? std::string(".") : p.string();
}

bool IsWriteMode(const char* mode) {
    return mode && (std::strchr(mode, 'w') || std::strchr(mode, 'a') || std::strchr(mode, '+'));
}

}  // namespace

// ---------------------------------------------------------------- diagnostics

MoxDiagnostics::~MoxDiagnostics() { Close(); }

void MoxDiagnostics::Close() {
    if (file) {
        std::fclose(file);
        file = nullptr;
    }
}

void MoxDiagnostics::Log(const std::string& text, int lvl) {
    if (level < lvl) return;
    if (!file) {
        // The log is written line by line as things happen (what it shows
        // of a run that crashed is the point of it), so it is not saved
        // through a temporary file. It is made anew instead: whatever lies at
        // its name is removed first, and a name taken again meanwhile (a
        // link) is never written through.
        const std::string path = platform::JoinPath(gConfig.startDir, "moxdiag.log");
        std::remove(path.c_str());
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        std::FILE* raw = fd >= 0 ? ::fdopen(fd, "wb") : nullptr;
        if (!raw) {
            if (fd >= 0) ::close(fd);
            return;
        }
        // Unbuffered underneath, so each flushed line is on disk at once.
        std::setvbuf(raw, nullptr, _IONBF, 0);
        file = platform::WrapCrLf(raw);
        if (!file) return;
    }
    const std::string now = platform::FormatNow("%H:%M:%S");
    // A path named in the text stands in the log in its own bytes.
    std::fprintf(file, "%s: %s\n", now.c_str(), WithoutPathMarks(text).c_str());
    std::fflush(file);
}

// ---------------------------------------------------------------- configuration

TdmodMoxConfig* dmodMoxConfig = nullptr;
TdmodMoxDirectory* dmodMoxDirectory = nullptr;
TdmodMoxDirParse* dmodMoxDirParse = nullptr;

MoxConfiguration::MoxConfiguration() : startDir(CurrentDirectory()) {
    dataDir = platform::JoinPath(startDir, "samples");
    if (!dmodMoxConfig) dmodMoxConfig = new TdmodMoxConfig;
    if (!dmodMoxDirectory) dmodMoxDirectory = new TdmodMoxDirectory;
    if (!dmodMoxDirParse) dmodMoxDirParse = new TdmodMoxDirParse;
}

MoxConfiguration::~MoxConfiguration() {
    delete dmodMoxDirParse;
    dmodMoxDirParse = nullptr;
    delete dmodMoxDirectory;
    dmodMoxDirectory = nullptr;
    delete dmodMoxConfig;
    dmodMoxConfig = nullptr;
}

void MoxConfiguration::Initialize(MoxWindow* form, const std::string& programIni, const std::string& directoryIni) {
    ShowStatus("Setup application");
    programIniName = programIni;
    dirIniName = directoryIni;
    // What saves cut off by a crash left in the start directory.
    platform::RemoveLeftoverTemporaryFiles(startDir, StartFolderFiles(*this));
    programIniPath = platform::ResolveExisting(startDir, programIniName);
    SetProgramIniPath(programIniPath);
    LoadConfig();
    GetMainSettings().ReportUnreadable(programIniPath);
    // Made with its defaults when nothing is there; what is there and cannot
    // be read has just been named, and is left.
    if (SettingsFileMissing(programIniPath)) SaveConfig();
    if (!iconFileName.empty()) {
        if (auto icon = platform::FindFileCaseInsensitive(startDir, iconFileName)) {
            if (VisibleFileExists(*icon) && FrameHooks().setApplicationIcon) FrameHooks().setApplicationIcon(*icon);
        }
    }
    if (form) form->SetWindowCaption(title + "  " + version);
    if (FrameHooks().setApplicationTitle) FrameHooks().setApplicationTitle(shortName);
    SetDataDirectory();
}

void MoxConfiguration::LoadConfig() {
    MainSettings& settings = GetMainSettings();
    TextPreference dirGames = pref::kDirGames;
    dirGames.def = dataDir.c_str();
    dataDir = settings.Read(dirGames);
    TextPreference font = pref::kFixedFont;
    font.def = fixedFont.c_str();
    fixedFont = settings.Read(font);
    // Written from the fixed font: while the two differ, the fixed font is a
    // change of the report window's font.
    (void)settings.Read(pref::kReportFont);
}

void MoxConfiguration::SaveConfig() {
    SettingsGroup group(GetMainSettings());
    group.SetIfChanged(pref::kDirGames, dataDir);
    group.SetIfChanged(pref::kFixedFont, fixedFont);
    group.SetIfChanged(pref::kReportFont, fixedFont);
    (void)group.Commit();  // a failure is reported by the group
}

void MoxConfiguration::ChooseDataDirectory(const std::string& dir) {
    dataDir = dir;
    GetMainSettings().MarkSet(pref::kDirGames);
}

void MoxConfiguration::SetDataDirectory() {
    dirIniPath = platform::ResolveExisting(dataDir, dirIniName);
    reportsDir = platform::ResolveExisting(dataDir, "reports");
    htmlDir = platform::ResolveExisting(dataDir, "html");
}

void MoxConfiguration::ShowStatus(const std::string& /*text*/) {}

// ---------------------------------------------------------------- INI access

std::string MoxConfiguration::IniReadString(const std::string& file, const std::string& section, const std::string& key,
                                            const std::string& def) const {
    return platform::IniReadString(file, section, key, def, platform::kIniValueMax);
}

int MoxConfiguration::IniReadInt(const std::string& file, const std::string& section, const std::string& key,
                                 const std::string& defText) const {
    return ToInt(IniReadString(file, section, key, defText));
}

std::string MoxConfiguration::ProgramIniRead(const std::string& section, const std::string& key,
                                             const std::string& def) const {
    return IniReadString(programIniPath, section, key, def);
}

std::string MoxConfiguration::DirIniRead(const std::string& section, const std::string& key,
                                         const std::string& def) const {
    return IniReadString(dirIniPath, section, key, def);
}

int MoxConfiguration::DirIniReadInt(const std::string& section, const std::string& key,
                                    const std::string& defText) const {
    return IniReadInt(dirIniPath, section, key, defText);
}

namespace {

enum class PasswordWrite { kStored, kRefused, kNotWritten };

// Stores the password protected ("" clears it); a password that cannot be
// protected (no key) is refused and nothing is written: never in the clear.
PasswordWrite StoreFtpPassword(const MoxConfiguration& config, const std::string& password, std::string& error) {
    std::string stored;
    if (!password.empty()) {
        std::string why;
        stored = ProtectString(password, &why);
        if (stored.empty()) {
            error = "The FTP password was not saved: it cannot be protected, as the key file " +
                    PathInText(ProtectKeyFilePath()) + " cannot be read or created: " + why + ".";
            return PasswordWrite::kRefused;
        }
    }
    const TextPreference& p = pref::kLiveFtpPassword;
    return platform::IniWriteString(config.dirIniPath, p.section, p.key, stored, &error) ? PasswordWrite::kStored
                                                                                         : PasswordWrite::kNotWritten;
}

}  // namespace

std::string MoxConfiguration::ReadFtpPassword() const {
    // The protected form is longer than a plain value: never cut it.
    const TextPreference& p = pref::kLiveFtpPassword;
    const std::string stored = platform::IniReadString(dirIniPath, p.section, p.key, p.def, platform::kIniNoCut);
    const UnprotectResult r = UnprotectStringEx(stored);
    // An old plain value is stored protected when the file can be written;
    // when it cannot, it is protected at the next save. Without a key it
    // stays as the older version left it.
    if (r.wasPlain && !r.plain.empty()) {
        std::string error;
        if (StoreFtpPassword(*this, r.plain, error) == PasswordWrite::kNotWritten)
            ReportSettingsNotSaved(dirIniPath, error);
    }
    return r.plain;
}

bool MoxConfiguration::WriteFtpPassword(const std::string& password, std::string* error) const {
    std::string why;
    if (StoreFtpPassword(*this, password, why) == PasswordWrite::kStored) return true;
    if (error) *error = why;
    return false;
}

bool MoxConfiguration::SaveFtpPassword(const std::string& password) const {
    std::string error;
    switch (StoreFtpPassword(*this, password, error)) {
        case PasswordWrite::kStored: return true;
        case PasswordWrite::kRefused: ShowMessage(error); return false;
        case PasswordWrite::kNotWritten: ReportSettingsNotSaved(dirIniPath, error); return false;
    }
    return false;
}

// ---------------------------------------------------------------- dialogs

int MoxConfiguration::AskYesNo(const std::string& text, const std::string& caption) const {
    return ShowMessageBox(text, caption, MsgButtons::YesNo);
}

int MoxConfiguration::AskAbortRetryIgnore(const std::string& text, const std::string& caption) const {
    return ShowMessageBox(text, caption, MsgButtons::AbortRetryIgnore);
}

bool MoxConfiguration::BrowseForDirectory(std::string& dir) {
    bool chosen = false;
    if (IsDriveReady(dir)) {
        if (auto folder = GetFileDialogs().ChooseFolder("Select a folder", dir, true)) {
            dir = *folder;
            chosen = true;
        }
    } else if (ShowMessageBox("Drive not ready - try C: drive?", PathInText(dir), MsgButtons::OkCancel) == MsgOk) {
        // The fixed drive of the Windows program stands for the home folder.
        if (auto folder = GetFileDialogs().ChooseFolder("Select a folder", platform::HomeDir(), true)) {
            dir = *folder;
            chosen = true;
        }
    }
    // The report viewer finds its settings in the current directory.
    if (::chdir(startDir.c_str()) != 0) {
        // Nothing to do: the start directory stays as it was recorded.
    }
    return chosen;
}

// ---------------------------------------------------------------- report files

void MoxConfiguration::ReportFilePath(std::string& out, const std::string& name) const {
    out = platform::JoinPath(reportsDir, name);
}

std::string MoxConfiguration::ReportFilePath(const std::string& name) const {
    std::string out;
    ReportFilePath(out, name);
    return out;
}

namespace {

// The files OpenFile opened for writing, each with the safe writer behind it.
struct OpenWrites {
    std::mutex mutex;
    std::unordered_map<std::FILE*, std::unique_ptr<platform::SafeFileWriter>> writers;

    std::unique_ptr<platform::SafeFileWriter> Take(std::FILE* file) {
        std::lock_guard<std::mutex> lock(mutex);
        auto it = writers.find(file);
        if (it == writers.end()) return nullptr;
        auto writer = std::move(it->second);
        writers.erase(it);
        return writer;
    }
};

OpenWrites& OpenWriteFiles() {
    static OpenWrites files;
    return files;
}

}  // namespace

std::FILE* MoxConfiguration::OpenFile(const std::string& path, const char* mode, int /*kind*/, std::string* error) {
    std::FILE* file = nullptr;
    if (error) error->clear();
    if (!IsWriteMode(mode)) {
        // A regular file only: a pipe or a device at the name is refused.
        const int fd = platform::OpenFileForReading(path);
        if (fd >= 0 && (file = ::fdopen(fd, mode ? mode : "r")) == nullptr) ::close(fd);
    } else if (std::strchr(mode, 'a') == nullptr && std::strchr(mode, '+') == nullptr) {
        // A new file written beside the old one and put in its place by
        // CloseFile: never written through whatever lies at the path (a
        // planted link is replaced, not followed), and the old report stays
        // whole until the new one is.
        const auto form =
            std::strchr(mode, 'b') ? platform::SafeFileWriter::Mode::Binary : platform::SafeFileWriter::Mode::Text;
        auto writer = std::make_unique<platform::SafeFileWriter>(path, form);
        file = writer->file();
        if (file) {
            OpenWrites& open = OpenWriteFiles();
            std::lock_guard<std::mutex> lock(open.mutex);
            open.writers.emplace(file, std::move(writer));
        } else if (error) {
            *error = writer->error();
        }
    } else if (error) {
        *error = "a file is not changed in place";
    }
    gDiagnostics.message = "Open " + path;
    gDiagnostics.Log(gDiagnostics.message, 1);
    return file;
}

bool MoxConfiguration::CloseFile(std::FILE* file, std::string* error) {
    if (!file) return false;
    auto writer = OpenWriteFiles().Take(file);
    if (!writer) return std::fclose(file) == 0;
    if (writer->commit()) return true;
    if (error) *error = writer->error();
    return false;
}

void MoxConfiguration::DiscardFile(std::FILE* file) {
    if (!file) return;
    if (auto writer = OpenWriteFiles().Take(file))
        writer->abort();
    else
        std::fclose(file);
}

std::string ReportNotWrittenText(const std::string& path, const std::string& reason, bool completely) {
    return "The report " + PathInText(path) + " could not be written" + (completely ? " completely" : "") +
           (reason.empty() ? std::string() : ": " + reason) + ".";
}

void MoxConfiguration::WriteDefaultReportFont(std::FILE* file) { std::fputs("<size=10>\n<lpi=6>\n", file); }

int MoxConfiguration::LinesPerInch(int size) {
    static const int table[21] = {0, 13, 12, 12, 11, 11, 10, 9, 8, 7, 6, 5, 5, 5, 4, 4, 3, 3, 2, 2, 1};
    if (size >= 1 && size <= 20) return table[size];
    return 6;
}

void MoxConfiguration::WriteReportFont(std::FILE* file, int size, int lpi) {
    if (size == 0) size = 9;
    if (lpi == 0) lpi = LinesPerInch(size);
    std::fprintf(file, "<size=%i>\n", size);
    std::fprintf(file, "<lpi=%i>\n", lpi);
}

void MoxtnConfiguration::ShowStatus(const std::string& text) { GetMainOptions().ShowStatus(text); }

// ---------------------------------------------------------------- program INI

const std::string& ProgramIniPath() { return gProgramIniPath; }

void SetProgramIniPath(const std::string& path) { gProgramIniPath = path; }

std::string ReadProgramIniString(const std::string& section, const std::string& key, const std::string& def) {
    return platform::IniReadString(gProgramIniPath, section, key, def, platform::kIniValueMax);
}

// ---------------------------------------------------------------- drives

bool IsDriveReady(const std::string& path) { return platform::FolderReady(path); }

long long DiskFreeKB(const std::string& path) {
    auto free = platform::FreeSpace(path);
    if (!free) return 0;
    return static_cast<long long>(*free / 1000);
}

// ---------------------------------------------------------------- markup lines

bool IsMarkupLine(const std::string& line) {
    static const char* const tags[] = {"<size=", "<lpi=",    "<bold>",    "</bold>",   "<rev>",
                                       "</rev>", "<center>", "</center>", "<img src=", "<page>"};
    for (const char* tag : tags) {
        if (line.compare(0, std::strlen(tag), tag) == 0) return true;
    }
    return false;
}

void WriteIndentedLines(std::FILE* file, GalList* lines, int indent) {
    const int n = GalListCount(lines);
    for (int i = 0; i < n; ++i) {
        const char* text = GalListStr(lines, i);
        if (!text) continue;
        const int pad = IsMarkupLine(text) ? 0 : indent;
        std::fprintf(file, "%*s%s\n", pad, "", text);
    }
}

std::string TwoColumnLine(const std::string& left, const std::string& right, int leftWidth, int indent) {
    const int pad = std::max(0, leftWidth - static_cast<int>(left.size()));
    return std::string(static_cast<std::size_t>(std::max(0, indent)), ' ') + left +
           std::string(static_cast<std::size_t>(pad), ' ') + right;
}

void WriteTwoColumns(std::FILE* file, GalList* left, GalList* right, int leftWidth, int indent) {
    const int rows = std::max(GalListCount(left), GalListCount(right));
    for (int i = 0; i < rows; ++i) {
        const char* l = GalListStr(left, i);
        const char* r = GalListStr(right, i);
        std::fprintf(file, "%s\n", TwoColumnLine(l ? l : "", r ? r : "", leftWidth, indent).c_str());
    }
}

void ShowAbout(MoxWindow* owner) {
    if (FrameHooks().showAbout) FrameHooks().showAbout(owner);
}
