// The four ways a list file of a season folder is found damaged: cut short,
// garbage after its first records, a folder in its place and a pipe in its
// place. A test puts one at a file's name, runs what reads the file, and
// checks the file is named and nothing was written over it. Header-only.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "tests/support/TempFolder.h"

namespace testsupport {

struct FileDamage {
    const char* name;  // for SCOPED_TRACE
    enum Kind { kCutShort, kGarbage, kFolder, kPipe } kind;
    // What a run says of the file ("could not be read ...") and what a
    // refusal says after its name.
    const char* finding;
    const char* refusal;
    // Whether the records before the damage are read (a file cut short or
    // with garbage), not nothing (a folder or a pipe).
    bool KeepsRecordsBefore() const { return kind == kCutShort || kind == kGarbage; }
};

inline constexpr FileDamage kFileDamages[] = {
    {"cut short", FileDamage::kCutShort, "could not be read", "could not be read to its end"},
    {"garbage after the first records", FileDamage::kGarbage, "could not be read", "could not be read to its end"},
    {"a folder in its place", FileDamage::kFolder, "could not be read (a folder)", "could not be read (a folder)"},
    {"a pipe in its place", FileDamage::kPipe, "could not be read (not a regular file)",
     "could not be read (not a regular file)"},
};

// Bytes no list file holds: a zero byte, markup that opens nothing, and a
// line longer than any entry.
inline std::string GarbageBytes() { return std::string("\x01\x00<<&\xff\xfe</", 9) + std::string(600, 'x'); }

// Puts the damaged form of whole at path, where the record at keep is the
// first one damaged: whole cut a little way into that record, or whole up to
// it followed by garbage; or a folder or a pipe instead of a file.
inline void PlaceDamaged(const std::string& path, const FileDamage& damage, const std::string& whole,
                         std::size_t keep) {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
    switch (damage.kind) {
        case FileDamage::kCutShort: WriteBytes(path, whole.substr(0, keep + 2)); break;
        case FileDamage::kGarbage: WriteBytes(path, whole.substr(0, keep) + GarbageBytes()); break;
        case FileDamage::kFolder: std::filesystem::create_directory(path); break;
        case FileDamage::kPipe:
            if (::mkfifo(path.c_str(), 0600) != 0) throw std::runtime_error("cannot make a pipe at " + path);
            break;
    }
}

// What lies at path, to tell that nothing was written over it: a file's
// bytes, or the kind of anything else.
inline std::string WhatLiesAt(const std::string& path) {
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0) return "<nothing>";
    if (S_ISDIR(st.st_mode)) return "<folder>";
    if (S_ISFIFO(st.st_mode)) return "<pipe>";
    if (!S_ISREG(st.st_mode)) return "<other>";
    return ReadBytes(path);
}

}  // namespace testsupport
