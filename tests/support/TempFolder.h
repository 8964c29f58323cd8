// A scratch folder for tests and benchmarks: made fresh and empty under /tmp,
// removed with everything in it when the object goes. Header-only so every
// test program can use it without a library of its own.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace testsupport {

// Writes the bytes to the file as they are, replacing what it held.
inline void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// All bytes of the file; the empty text when it cannot be read.
inline std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Names of the entries of a folder, sorted.
inline std::vector<std::string> SortedNames(const std::string& dir) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The sorted names of the entries of a folder as one text, each followed
// by ";".
inline std::string Listing(const std::string& dir) {
    std::string out;
    for (const auto& n : SortedNames(dir)) out += n + ";";
    return out;
}

class TempFolder {
public:
    // Makes "/tmp/<prefix>XXXXXX" with a unique tail; throws when it cannot,
    // so a test using it fails before it touches any other place.
    explicit TempFolder(const std::string& prefix) {
        std::string tmpl = "/tmp/" + prefix + "XXXXXX";
        if (::mkdtemp(tmpl.data()) == nullptr) throw std::runtime_error("cannot make a scratch folder " + tmpl);
        path_ = tmpl;
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // The folder, without a closing slash.
    const std::string& path() const { return path_; }
    // A name inside the folder.
    std::string File(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

}  // namespace testsupport
