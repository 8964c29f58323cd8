#include "season/GamesList.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "common/StrUtils.h"
#include "common/XmlWriter.h"
#include "platform/core/AsciiCase.h"
#include "platform/core/Blanks.h"
#include "platform/core/FileAsRead.h"
#include "platform/core/FileCache.h"
#include "platform/core/Files.h"
#include "platform/core/PutInPlaceLock.h"
#include "season/LeftOut.h"
#include "season/MoxConfiguration.h"
#include "season/MoxDirectory.h"
#include "season/MoxHooks.h"
#include "season/SeasonFileNames.h"
#include "season/TeamsList.h"

using namespace listfile;
using platform::AsciiLower;

MoxGamesList::MoxGamesList() { GalListInit(&games); }

MoxGamesList::~MoxGamesList() { GalListFree(&games); }

bool MoxGamesList::GamesListPath(const std::string& name, std::string& out) const {
    out = SeasonFilePath(name, gConfig.gamesExt);
    return !out.empty();
}

void MoxGamesList::Clear() {
    GalListFree(&games);
    unread_ = {};
    asRead_ = {};
    repeated_.clear();
}

void MoxGamesList::NoteRepeats() const {
    for (const std::string& id : repeated_)
        LeftOutRun::Note(LeftOutKind::kFile, platform::NameOf(asRead_.path), "lists match " + id + " more than once");
}

void MoxGamesList::NoteFindings() const {
    NoteRepeats();
    unread_.Note();
}

void MoxGamesList::Add(const std::string& id, const std::string& desc) {
    GamesListEntry e{};
    CopyField(e.id, id);
    CopyField(e.desc, desc);
    GalListAddRecord(&games, e);
}

int MoxGamesList::Find(const std::string& id) const {
    for (int i = 0; i < games.count; ++i) {
        if (SameMatchFile(id, GameAt(i)->id)) return i;
    }
    return -1;
}

namespace {

// What the ids of one match file have in common: equal keys are needed for
// SameMatchFile, and (but for two files side by side) enough.
std::string MatchIdKey(std::string_view id) { return AsciiLower(platform::TrimTrailingBlanks(id)); }

// A match id as the writer writes it (right-trimmed).
std::string WrittenId(const char* id) { return StrTrimRight(std::string(id)); }

// A games list file as read: its entries in file order and, for each id
// key (MatchIdKey), the first entry with it. Kept in memory while the file
// is unchanged, so a save late in a season neither reads nor searches the
// whole list again. Once saved, the entries are as they were written.
struct GamesListContent {
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

    std::string root;  // the root name the file was read with
    bool whole = true;  // the file read to its end
    std::vector<GamesListEntry> entries;
    // By MatchIdKey: the first entry with the key, and whether more than one
    // entry has it: the same match named again, or (rarely) two match files
    // whose names differ in case only. Which is which is asked of the folder
    // as it is at each use (SameMatchFile).
    struct Keyed {
        std::size_t first;
        bool shared = false;
    };
    std::unordered_map<std::string, Keyed> index;
    std::vector<std::size_t> firstWithKey;  // for each entry, the first entry with its key
    std::size_t sharedKeys = 0;
    std::size_t hash = 0;  // of the file's bytes as read or last written (platform::FileBytesHash)

    // The entries' text as last written, under the writer state keptWriter:
    // entry i's text ends at keptEnds[i], and the texts of the first
    // keptValid entries are still those of the entries now. A list saved
    // again after a match was added writes only that match's entry anew.
    std::string keptText;
    std::vector<std::size_t> keptEnds;
    std::size_t keptValid = 0;
    XmlWriterState keptWriter{};

    // Entries from i on have changed (or moved) since they were written.
    void ChangedFrom(std::size_t i) { keptValid = std::min(keptValid, i); }

    void Reindex() {
        index.clear();
        firstWithKey.clear();
        sharedKeys = 0;
        for (std::size_t i = 0; i < entries.size(); ++i) Indexed(i);
    }
    // Entry i, the last one indexed so far, joins the index.
    void Indexed(std::size_t i) {
        const auto [at, made] = index.try_emplace(MatchIdKey(entries[i].id), Keyed{i});
        firstWithKey.resize(i + 1);
        firstWithKey[i] = at->second.first;
        if (made || at->second.shared) return;
        at->second.shared = true;
        ++sharedKeys;
    }
    // The first entry of the match id names (SameMatchFile), or kNone.
    std::size_t FindMatch(const std::string& id) const {
        const std::string key = MatchIdKey(id);
        const auto found = index.find(key);
        if (found == index.end()) return kNone;
        const std::size_t first = found->second.first;
        if (SameMatchFile(id, entries[first].id)) return first;
        if (!found->second.shared) return kNone;
        for (std::size_t i = first + 1; i < entries.size(); ++i)
            if (MatchIdKey(entries[i].id) == key && SameMatchFile(id, entries[i].id)) return i;
        return kNone;
    }
    // For each entry, whether it names a match an earlier entry names; the
    // first spelling of each such match is appended to repeated (in the
    // order its second entry comes).
    std::vector<bool> Repeats(std::vector<std::string>& repeated) const {
        std::vector<bool> again(entries.size(), false);
        if (sharedKeys == 0) return again;
        // By the first entry of a key: the later entries with the key that
        // name a match of their own (files whose names differ in case only).
        std::unordered_map<std::size_t, std::vector<std::size_t>> others;
        std::vector<bool> named(entries.size(), false);
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const std::size_t first = firstWithKey[i];
            if (first == i) continue;
            std::size_t owner = first;
            if (!SameMatchFile(entries[i].id, entries[first].id)) {
                std::vector<std::size_t>& own = others[first];
                const auto found = std::find_if(
                    own.begin(), own.end(), [&](std::size_t j) { return SameMatchFile(entries[i].id, entries[j].id); });
                if (found == own.end()) {
                    own.push_back(i);
                    continue;
                }
                owner = *found;
            }
            again[i] = true;
            if (named[owner]) continue;
            named[owner] = true;
            repeated.push_back(WrittenId(entries[owner].id));
        }
        return again;
    }
    // The entries as the writer writes them (ids and descriptions
    // right-trimmed); their keys and kept texts stay as they are.
    void AsWritten() {
        for (GamesListEntry& e : entries) {
            StrTrimRight(e.id);
            StrTrimRight(e.desc);
        }
    }
};

platform::FileCache<GamesListContent>& GamesListFiles() {
    static platform::FileCache<GamesListContent> cache(64, kMaxListFileBytes);
    return cache;
}

// The list file at path as it is now; nullptr when there is none or it
// cannot be read (*reason then says why, and is empty when there is none).
std::shared_ptr<GamesListContent> ReadGamesListContent(const std::string& path, std::string* reason) {
    const std::string root = gConfig.gamesRoot;
    auto parse = [&root](const std::string& bytes) {
        MoxGamesList list;
        GamesListContent content;
        content.whole = ParseGamesText(bytes, root, list);
        content.root = root;
        content.entries.reserve(static_cast<std::size_t>(list.Count()));
        for (int i = 0; i < list.Count(); ++i) content.entries.push_back(*list.GameAt(i));
        content.Reindex();
        content.hash = platform::FileBytesHash(bytes);
        return content;
    };
    auto content = GamesListFiles().Get(path, parse, reason);
    if (content && content->root != root) {
        GamesListFiles().Forget(path);
        content = GamesListFiles().Get(path, parse, reason);
    }
    return content;
}

void WriteGamesListEntry(std::FILE* f, const GamesListEntry& e) {
    XmlOpenElement(f, "game");
    XmlStrAttr(f, "id", e.id);
    XmlStrAttr(f, "desc", e.desc);
    XmlCloseLeaf(f, "game");
}

// Writes the entries of content: those unchanged since the last write as
// the text kept from it, the others anew, keeping their text for the next.
void WriteKeptGamesListEntries(std::FILE* f, GamesListContent& content) {
    if (content.keptWriter != gXmlWriter) {
        content.keptValid = 0;
        content.keptWriter = gXmlWriter;
    }
    const std::size_t valid = std::min(content.keptValid, content.entries.size());
    const std::size_t validEnd = valid > 0 ? content.keptEnds[valid - 1] : 0;
    XmlWriteRaw(f, std::string_view(content.keptText).substr(0, validEnd));
    content.keptText.resize(validEnd);
    content.keptEnds.resize(valid);
    const std::size_t start = XmlBufferedSize(f);
    const bool keeping = start != std::string::npos;  // only a text built in memory can be kept
    for (std::size_t i = valid; i < content.entries.size(); ++i) {
        WriteGamesListEntry(f, content.entries[i]);
        if (keeping) content.keptEnds.push_back(validEnd + (XmlBufferedSize(f) - start));
    }
    if (keeping) content.keptText.append(XmlBufferedText(f, start));
    content.keptValid = keeping ? content.entries.size() : 0;
}

// Writes the list file of name at path with the entries of content over the
// file as read; error, read and changed as WriteDataFile.
[[nodiscard]] bool WriteGamesListFile(const std::string& path, const std::string& name, GamesListContent& content,
                                      platform::FileAsRead& read, std::string* error, bool* changed) {
    return WriteDataFile(
        path, gConfig.gamesRoot, error,
        [&](std::FILE* f) {
            XmlOpenElement(f, "team");
            XmlStrAttr(f, "id", name);
            if (const TeamRecord* t = gDirectory.teams.FindTeam(name)) {
                XmlStrAttr(f, "name", t->name);
                XmlStrAttr(f, "code", t->code);
            }
            XmlEndStartTag(f);
            WriteKeptGamesListEntries(f, content);
            XmlCloseParent(f, "team");
        },
        read, changed);
}

// Saves content as the list file of name over the file as read (read: what
// was read of it) and keeps it, as written, as that file's content; on
// failure the file is read again at its next use, and error (when given)
// names it and says why (*changed set when the file was changed since it was
// read). read then describes the new file.
[[nodiscard]] bool SaveGamesListContent(const std::string& path, const std::string& name,
                                        const std::shared_ptr<GamesListContent>& content, platform::FileAsRead& read,
                                        std::string* error, bool* changed = nullptr) {
    content->AsWritten();
    if (!WriteGamesListFile(path, name, *content, read, error, changed)) {
        GamesListFiles().Forget(path);
        return false;
    }
    content->hash = read.hash;
    GamesListFiles().Put(path, content, read.stamp);
    return true;
}

}  // namespace

bool MoxGamesList::LoadGamesList(const std::string& name) {
    Clear();
    std::string path, reason;
    if (!GamesListPath(name, path)) return true;
    const auto content = ReadGamesListContent(path, &reason);
    if (!content && reason.empty()) {
        asRead_ = platform::NothingReadAt(path);
        return true;  // no list yet
    }
    if (content) {
        // One entry per match file: a match the list names again (under any
        // spelling of its id that finds the same file) keeps its first entry
        // only, so every walk of the list, every picker and every count
        // meets it once.
        const std::vector<bool> again = content->Repeats(repeated_);
        for (std::size_t i = 0; i < content->entries.size(); ++i)
            if (!again[i]) GalListAdd(&games, &content->entries[i], sizeof content->entries[i]);
        asRead_ = platform::BytesReadAt(path, content->hash);
        NoteRepeats();
    }
    if (content && content->whole) return true;
    // What could be read is kept; the list is named as not read.
    unread_ = {platform::NameOf(path), reason};
    unread_.Note();
    return false;
}

bool MoxGamesList::SaveGamesList(const std::string& name, std::string* error) {
    std::string path;
    GamesListPath(name, path);
    auto content = std::make_shared<GamesListContent>();
    if (!SaveListWith(
            unread_, asRead_, path, name, error, readAgain_, [this, &name] { LoadGamesList(name); },
            [&](platform::FileAsRead& read, bool* changed) {
                content->root = gConfig.gamesRoot;
                for (int i = 0; i < games.count; ++i) content->entries.push_back(*GameAt(i));
                content->Reindex();
                return SaveGamesListContent(path, name, content, read, error, changed);
            }))
        return false;
    // The list holds what was written, as a load of the file would, and
    // knows which matches the file now names more than once.
    for (int i = 0; i < games.count; ++i) *GameAt(i) = content->entries[static_cast<std::size_t>(i)];
    repeated_.clear();
    (void)content->Repeats(repeated_);
    return true;
}

namespace {

// One try of SetGamesListEntry; *changed set when the list was saved between
// its read and the save (by a program that takes no lock, or where the
// folder's file system keeps none).
[[nodiscard]] bool SetGamesListEntryOnce(const std::string& listName, const std::string& id, const std::string& desc,
                                         std::string* error, bool* changed) {
    std::string path;
    // The entry's id names its match file: one that could not is never
    // stored, as a match is never saved under it.
    if (!IsUsableId(id) || !IsUsableId(listName) || (path = SeasonFilePath(listName, gConfig.gamesExt)).empty())
        return false;
    // Read, changed and saved as one step: no other program saves the list
    // between this read and this save.
    const platform::PutInPlaceLock step(path);
    if (!ListStepTaken(step, path, error)) return false;
    // A missing list reads as none (one look at the file, not two).
    std::string reason;
    auto content = ReadGamesListContent(path, &reason);
    platform::FileAsRead read = content ? platform::BytesReadAt(path, content->hash) : platform::NothingReadAt(path);
    if (!content && !reason.empty()) {
        if (error) *error = NotWrittenOverText(platform::NameOf(path), reason);
        return false;
    }
    if (!content) {
        content = std::make_shared<GamesListContent>();
        content->root = gConfig.gamesRoot;
    } else if (!content->whole) {
        if (error) *error = NotWrittenOverText(platform::NameOf(path));
        return false;
    }
    const std::size_t found = content->FindMatch(id);
    if (found != GamesListContent::kNone) {
        // The match's entry takes the id as it is saved now, whatever
        // spelling the list held.
        GamesListEntry& e = content->entries[found];
        const std::string written = WrittenId(id.c_str());
        if (written == WrittenId(e.id) && StrTrimRight(desc) == e.desc) return true;
        CopyField(e.id, written);
        CopyField(e.desc, desc);
        content->ChangedFrom(found);
    } else {
        GamesListEntry e{};
        CopyField(e.id, id);
        CopyField(e.desc, desc);
        content->entries.push_back(e);
        content->Indexed(content->entries.size() - 1);
    }
    return SaveGamesListContent(path, listName, content, read, error, changed);
}

// One try of RemoveGamesListEntry; changed as SetGamesListEntryOnce.
[[nodiscard]] bool RemoveGamesListEntryOnce(const std::string& listName, const std::string& id, std::string* error,
                                            bool* changed) {
    std::string path;
    if (!IsUsableId(listName) || (path = SeasonFilePath(listName, gConfig.gamesExt)).empty()) return false;
    const platform::PutInPlaceLock step(path);
    if (!ListStepTaken(step, path, error)) return false;
    std::string reason;
    const auto content = ReadGamesListContent(path, &reason);
    if (!content) {
        // A list that cannot be read may hold the entry.
        if (!reason.empty() && error) *error = NotWrittenOverText(platform::NameOf(path), reason);
        return false;
    }
    if (!content->whole) {
        if (error) *error = NotWrittenOverText(platform::NameOf(path));
        return false;
    }
    const std::size_t first = content->FindMatch(id);
    if (first == GamesListContent::kNone) return false;
    // Every entry of the match goes: its file goes after them, and an entry
    // left behind would name a match that is gone.
    std::vector<GamesListEntry>& entries = content->entries;
    entries.erase(std::remove_if(entries.begin() + static_cast<std::ptrdiff_t>(first), entries.end(),
                                 [&id](const GamesListEntry& e) { return SameMatchFile(id, e.id); }),
                  entries.end());
    content->ChangedFrom(first);
    content->Reindex();
    platform::FileAsRead read = platform::BytesReadAt(path, content->hash);
    return SaveGamesListContent(path, listName, content, read, error, changed);
}

// Runs a try of an entry update again while it finds the list saved between
// its read and its save, a few times at most: each try reads the list as it
// is now and changes only its entry, so nothing saved meanwhile is lost.
// Every program of this system reads and saves the list as one step of the
// folder's lock, so only a program that takes no such lock (an editor), or a
// folder whose file system keeps none, makes a second try needed.
bool TriedWhileChanged(const std::function<bool(bool* changed)>& once) {
    constexpr int kTries = 3;
    for (int tries = 1;; ++tries) {
        bool changed = false;
        if (once(&changed)) return true;
        if (!changed || tries == kTries) return false;
    }
}

}  // namespace

bool SetGamesListEntry(const std::string& listName, const std::string& id, const std::string& desc, std::string* error,
                       bool* changed) {
    return TriedWhileChanged([&](bool* changedNow) {
        const bool set = SetGamesListEntryOnce(listName, id, desc, error, changedNow);
        if (changed) *changed = *changedNow;
        return set;
    });
}

bool RemoveGamesListEntry(const std::string& listName, const std::string& id, std::string* error) {
    return TriedWhileChanged([&](bool* changed) { return RemoveGamesListEntryOnce(listName, id, error, changed); });
}

GamesListEntry* MoxGamesList::GameAt(int i) const { return static_cast<GamesListEntry*>(GalListItem(&games, i)); }

int MoxGamesList::SelectGameDialog(MoxGamesList& list, MoxWindow* owner, const std::string& name) {
    if (!FrameHooks().selectGame) return -1;
    return FrameHooks().selectGame(list, owner, name);
}

bool ParseGamesText(const std::string& text, const std::string& root, MoxGamesList& list) {
    return ReadRooted(&TdmodMoxDirParse::xmlParseGames, text, root,
                      [&](const std::string& element, const XmlAttributes& attrs) {
                          if (element != "game") return;
                          GamesListEntry e{};
                          for (int i = 1; i <= attrs.Count(); ++i) {
                              const std::string n = AsciiLower(attrs.Name(i));
                              const std::string_view v = attrs.Value(i);
                              if (n == "id")
                                  CopyField(e.id, v);
                              else if (n == "desc")
                                  CopyField(e.desc, StrTrim(std::string(v)));
                          }
                          GalListAddRecord(list.List(), e);
                      });
}
