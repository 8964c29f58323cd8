// What the fuzz targets of readers that take files share: a scratch folder
// for the program's whole run, a season set up in it as the programs set up
// theirs, and the input cut into the files of one case.
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "FuzzCheck.h"

namespace fuzz {

namespace detail {

inline std::string& ScratchPath() {
    static std::string path;
    return path;
}

inline void RemoveScratch() {
    std::error_code ec;
    if (!ScratchPath().empty()) std::filesystem::remove_all(ScratchPath(), ec);
}

}  // namespace detail

// A new folder for the run, made at the first call: under /dev/shm where
// there is one (every input is written as files, and memory takes them
// quicker than a disk), else under /tmp. Removed when the program ends.
inline const std::string& ScratchDir(const char* name) {
    std::string& path = detail::ScratchPath();
    if (path.empty()) {
        std::error_code ec;
        const std::string base = std::filesystem::is_directory("/dev/shm", ec) ? "/dev/shm" : "/tmp";
        std::string pattern = base + "/fuzz-" + name + "-XXXXXX";
        const char* made = ::mkdtemp(pattern.data());
        Check(made != nullptr, "scratch folder made");
        path = made;
        std::atexit(detail::RemoveScratch);
    }
    return path;
}

// Empties a folder, or makes it.
inline void FreshFolder(const std::string& dir) {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    std::filesystem::create_directories(dir, ec);
    Check(!ec, "folder made");
}

// The input cut at every form-feed byte: the parts of one case.
inline std::vector<std::string> Parts(std::string_view text, std::size_t most) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (parts.size() + 1 < most) {
        const std::size_t cut = text.find('\f', start);
        if (cut == std::string_view::npos) break;
        parts.emplace_back(text.substr(start, cut - start));
        start = cut + 1;
    }
    parts.emplace_back(text.substr(start));
    return parts;
}

}  // namespace fuzz
