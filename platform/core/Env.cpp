/*
 * Looks up environment variables, with overrides taking precedence over the real environment, and
 * derives the per-user folders from them. The override map is shared by the whole process, and
 * each access to it holds one mutex. The folder functions read their variables through GetEnv, so
 * overriding HOME or XDG_CONFIG_HOME moves the folders too.
 */
#include "platform/core/Env.h"

#include <pwd.h>
#include <unistd.h>
#include <cstdlib>
#include <map>
#include <mutex>

namespace platform {

namespace {

// A local static is built on first use, so this also works during the start-up of other globals.
std::mutex& OverrideMutex() {
    static std::mutex m;
    return m;
}

// name -> value (nullopt = unset) for every overridden variable.
std::map<std::string, std::optional<std::string>>& Overrides() {
    static std::map<std::string, std::optional<std::string>> overrides;
    return overrides;
}

// Stops at one character so that "/" survives; "/home/a//" becomes "/home/a".
std::string WithoutTrailingSlash(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

}  // namespace

std::optional<std::string> GetEnv(const std::string& name) {
    {
        std::lock_guard<std::mutex> lock(OverrideMutex());
        auto it = Overrides().find(name);
        // An override holding nullopt returns here too, which hides a variable that is really set.
        if (it != Overrides().end()) return it->second;
    }
    const char* value = std::getenv(name.c_str());
    if (value == nullptr) return std::nullopt;
    return std::string(value);
}

bool IsEnvSet(const std::string& name) { return GetEnv(name).has_value(); }

void SetEnvOverride(const std::string& name, std::optional<std::string> value) {
    std::lock_guard<std::mutex> lock(OverrideMutex());
    Overrides()[name] = std::move(value);
}

void ClearEnvOverride(const std::string& name) {
    std::lock_guard<std::mutex> lock(OverrideMutex());
    Overrides().erase(name);
}

void ClearEnvOverrides() {
    std::lock_guard<std::mutex> lock(OverrideMutex());
    Overrides().clear();
}

ScopedEnv::ScopedEnv(std::string name, std::optional<std::string> value) : name_(std::move(name)), hadOverride_(false) {
    // Looking up and replacing are one step under the lock. Calling SetEnvOverride from here would
    // lock the same non-recursive mutex twice.
    std::lock_guard<std::mutex> lock(OverrideMutex());
    auto it = Overrides().find(name_);
    if (it != Overrides().end()) {
        // The flag is needed because a nullopt in previous_ can also mean an override to unset.
        hadOverride_ = true;
        previous_ = it->second;
    }
    Overrides()[name_] = std::move(value);
}

// Objects for the same name must end in reverse order of their making, or an outdated value is put
// back.
ScopedEnv::~ScopedEnv() {
    std::lock_guard<std::mutex> lock(OverrideMutex());
    if (hadOverride_)
        Overrides()[name_] = previous_;
    else
        Overrides().erase(name_);
}

std::string HomeDir() {
    // An empty HOME counts as missing here, although GetEnv reports it as set.
    if (auto home = GetEnv("HOME"); home && !home->empty()) return WithoutTrailingSlash(*home);
    if (const passwd* pw = getpwuid(getuid()); pw != nullptr && pw->pw_dir != nullptr && pw->pw_dir[0] != '\0')
        return WithoutTrailingSlash(pw->pw_dir);
    return "/";
}

static std::string UnderHome(const char* name) {
    std::string home = HomeDir();
    // Avoids a double slash: home "/" gives "/.config".
    if (home != "/") home += '/';
    return home + name;
}

std::string ConfigHome() {
    // Only an absolute path counts; a relative value is ignored as the XDG rules say.
    if (auto xdg = GetEnv("XDG_CONFIG_HOME"); xdg && !xdg->empty() && (*xdg)[0] == '/')
        return WithoutTrailingSlash(*xdg);
    return UnderHome(".config");
}

std::string MoxtnConfigDir() { return ConfigHome() + "/moxtn"; }

std::string BackupDir() { return UnderHome("moxtn-backup"); }

std::string ImportDir() { return HomeDir(); }

std::string FtpHandOffDir() { return UnderHome("moxftp"); }

}  // namespace platform
