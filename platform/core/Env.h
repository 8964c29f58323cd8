// Environment lookup and the per-user folders that stand in for the fixed
// Windows folders. Tests replace variables through overrides instead of
// touching the real environment.
#pragma once

#include <optional>
#include <string>

namespace platform {

// Value of an environment variable; a variable set to "" counts as set.
// An override (below) takes the place of the real environment.
std::optional<std::string> GetEnv(const std::string& name);
// True when the variable is set, even empty.
bool IsEnvSet(const std::string& name);

// Overrides for tests: value = the variable's value, std::nullopt = unset.
void SetEnvOverride(const std::string& name, std::optional<std::string> value);
void ClearEnvOverride(const std::string& name);
void ClearEnvOverrides();

// Sets an override for the lifetime of the object, then restores what was there.
class ScopedEnv {
public:
    ScopedEnv(std::string name, std::optional<std::string> value);
    ~ScopedEnv();
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string name_;
    bool hadOverride_;
    std::optional<std::string> previous_;
};

// The user's home folder: $HOME, else the password database, else "/".
std::string HomeDir();
// $XDG_CONFIG_HOME when it is an absolute path, else home + "/.config".
std::string ConfigHome();
// ConfigHome() + "/moxtn" (not created here).
std::string MoxtnConfigDir();
// Default backup folder (stands in for "c:\temp"): home + "/moxtn-backup".
std::string BackupDir();
// Default import folder (stands in for "c:\"): the home folder.
std::string ImportDir();
// Live upload hand-off folder (stands in for "c:\moxftp"): home + "/moxftp".
std::string FtpHandOffDir();

}  // namespace platform
