// The INI reader and writer over any file: every section and key it lists
// reads back; replacing a value, adding a key and adding a section change
// that one value and leave every other section, key and value as it was; a
// path written reads back as the same bytes. A file whose form cannot be told
// is never written: its writes are refused and its bytes stay.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "FuzzCheck.h"
#include "FuzzScratch.h"
#include "platform/core/AsciiCase.h"
#include "platform/core/Files.h"
#include "platform/core/Ini.h"

namespace {

using platform::AsciiLower;

// Sections and keys read in one go (at most a few hundred, so a large input
// stays quick): lower-cased section and key to the whole value.
using Snapshot = std::map<std::pair<std::string, std::string>, std::string>;

struct Contents {
    std::vector<std::string> sections;
    std::map<std::string, std::vector<std::string>> keys;  // by lower-cased section
    Snapshot values;
};

constexpr std::size_t kMaxValues = 300;

// The default a lookup of a key that is not there gives: a line break, which
// no value can hold (the reader splits the file at line breaks), so no file
// can give it as a value.
const std::string kMissing = "\nmissing";

std::string ReadValue(const std::string& path, const std::string& section, const std::string& key) {
    return platform::IniReadString(path, section, key, kMissing, platform::kIniNoCut);
}

Contents Read(const std::string& path) {
    Contents c;
    c.sections = platform::IniSectionNames(path);
    for (const std::string& s : c.sections) {
        std::vector<std::string>& keys = c.keys[AsciiLower(s)];
        keys = platform::IniKeyNames(path, s);
        for (const std::string& k : keys) {
            if (c.values.size() >= kMaxValues) break;
            c.values[{AsciiLower(s), AsciiLower(k)}] = ReadValue(path, s, k);
        }
    }
    return c;
}

// A name the writer keeps as it is: a line break or a zero byte inside a
// name is written as a blank, which names another key.
bool Writable(const std::string& name) { return name.find_first_of(std::string("\r\n\0", 3)) == std::string::npos; }

// Writes and checks that exactly the one value changed.
void WriteAndCheck(const std::string& path, const Contents& before, const std::string& section, const std::string& key,
                   const std::string& value) {
    fuzz::Check(platform::IniWriteString(path, section, key, value), "a write to a file that can be written succeeds");
    fuzz::Check(ReadValue(path, section, key) == value, "the written value reads back");
    Contents after = Read(path);
    after.values.erase({AsciiLower(section), AsciiLower(key)});
    Snapshot expected = before.values;
    expected.erase({AsciiLower(section), AsciiLower(key)});
    for (const auto& [name, value] : after.values) {
        const auto it = expected.find(name);
        if (it != expected.end()) fuzz::Check(it->second == value, "every other value stays as it was");
    }
    // Under the snapshot's limit the same keys are there as before.
    if (before.values.size() < kMaxValues && after.values.size() + 1 < kMaxValues)
        fuzz::Check(after.values.size() == expected.size(), "no other key comes or goes");
}

void CheckWrites(const std::string& path, const Contents& before) {
    // Replace the first key of the first section that has one.
    for (const std::string& s : before.sections) {
        const std::vector<std::string>& keys = before.keys.at(AsciiLower(s));
        if (keys.empty() || !Writable(s) || !Writable(keys.front())) continue;
        WriteAndCheck(path, before, s, keys.front(), "replaced value");
        break;
    }
    const Contents replaced = Read(path);
    if (!before.sections.empty() && Writable(before.sections.front())) {
        const std::string& s = before.sections.front();
        if (ReadValue(path, s, "fuzz added key") == kMissing)
            WriteAndCheck(path, replaced, s, "fuzz added key", "added");
    }
    const Contents added = Read(path);
    if (platform::IniKeyNames(path, "fuzz added section").empty()) {
        WriteAndCheck(path, added, "fuzz added section", "key", "new section's value");
        std::vector<std::string> sections = added.sections;
        bool had = false;
        for (const std::string& s : sections) had = had || AsciiLower(s) == "fuzz added section";
        if (!had) sections.push_back("fuzz added section");
        fuzz::Check(platform::IniSectionNames(path) == sections, "a new section comes last, the others stay");
    }
    // A folder whose name the code page lacks keeps its bytes in every form.
    const std::string folder = "/home/u/caf\xC3\xA9 \xE4\xB8\xAD";
    fuzz::Check(platform::IniWritePath(path, "fuzz added section", "folder", folder), "a path is written");
    fuzz::Check(platform::IniReadPath(path, "fuzz added section", "folder", kMissing) == folder,
                "the path reads back as its bytes");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // One file, in memory where there is a file system there (/dev/shm): the
    // settings kept in memory are let go of after each input, so nothing
    // read from one input is taken for the next, and nothing stays.
    static const std::string path = fuzz::ScratchDir("ini") + "/settings.ini";
    const std::string bytes = fuzz::Text(data, size);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;

    const Contents before = Read(path);
    for (const auto& [name, value] : before.values) fuzz::Check(value != kMissing, "a listed key reads");

    std::string refusal;
    if (platform::IniWriteString(path, "fuzz probe", "probe", "1", &refusal)) {
        fuzz::Check(platform::IniWriteString(path, "fuzz probe", "probe", "", &refusal),
                    "a file written once is written again");
        CheckWrites(path, Read(path));
    } else {
        fuzz::Check(refusal.find("its form cannot be told") != std::string::npos, "a write is refused for its form");
        fuzz::Check(platform::ReadFileBytes(path).value_or("") == bytes, "a refused file stays as it was");
    }
    platform::ForgetIniFiles();
    std::filesystem::remove(path);
    return 0;
}
