// What the season directory's list files (the teams list, the rosters and
// the games lists; season/TeamsList.h, Roster.h, GamesList.h) share: the
// bound of their size, what a list that could not be read whole is, the
// data module of their readers, and how each kind is read and saved.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>

#include "common/GalList.h"
#include "platform/core/FileAsRead.h"
#include "platform/core/XmlReader.h"

namespace platform {
class PutInPlaceLock;
}

// The most bytes a teams list, a roster, a games list or a divisions file
// may hold (the readers refuse a larger file unread). The largest real ones
// are far smaller: a player of a roster takes about 300 bytes and a match of
// a games list about 190, so the bound is some 50,000 players or 80,000
// matches.
inline constexpr std::uint64_t kMaxListFileBytes = std::uint64_t{16} << 20;

// A list file that could not be read whole. What was read of it is kept for
// display, but it is not the whole list: no save writes it over the file,
// which the user can still mend by hand.
struct ListDamage {
    std::string file;  // the file's name; empty when it read whole or there was none
    // Why the reader refused it ("a folder", "not a regular file", ...);
    // empty for a file that did not read to its end.
    std::string reason;

    bool Any() const { return !file.empty(); }
    // As a run names it: "could not be read" or "could not be read (a folder)".
    std::string Finding() const;
    // As a message names it: "NSU.xtr could not be read to its end" or
    // "NSU.xtr could not be read (a folder)".
    std::string Text() const;
    // Notes it in the run in progress (LeftOutRun), or at once outside one.
    void Note() const;
};

// Every save of a list writes only over the file the list was read from (or
// last saved as), checked just before the new file goes in place
// (platform::SaveFileAsRead): a file saved, replaced or made there since by
// another program or window is not written over. A list read from no file of
// its name (made in memory, or read from another file) makes its file anew,
// and is refused over one that is there.

// Why a list file that could not be read whole is not written over; reason
// as in ListDamage (empty: it did not read to its end).
std::string NotWrittenOverText(const std::string& fileName, const std::string& reason = {});
std::string NotWrittenOverText(const ListDamage& damage);
// What the user does when a change to a list (the teams list, a roster, the
// conference's divisions or a division's teams) was not saved because
// another program saved the list meanwhile: the list is read again, without
// the change.
inline constexpr const char* kChangeAgain = "make the change again";

// The data module of the season directory's readers: one event reader per
// kind of file, and the reading state of the run in progress (the expected
// root name in lower case and whether the reader is inside it).
class TdmodMoxDirParse {
public:
    XmlEventReader xmlParseTeams;
    XmlEventReader xmlParseGames;
    XmlEventReader xmlParseRoster;
    std::string rootName;
    bool inRoot = false;
};

// The venue element of a data file's head.
void WriteVenueElement(std::FILE* file);

// ---- How each kind of list is read and saved (for the lists' own files)
namespace listfile {

// Whether a list may be saved as the file at path: not when its last load
// could not read its file whole (what followed the damage would be lost),
// nor when name cannot make a path (path empty), nor when the file was
// changed since the list read it (asRead): another program or window saved
// it, and what it saved would be lost. Such a list is read again (reread)
// and readAgain set. error (when given) then says which.
bool MaySaveList(const ListDamage& unread, const platform::FileAsRead& asRead, const std::string& path,
                 const std::string& name, std::string* error, bool& readAgain, const std::function<void()>& reread);

// Writes a list file: the root with its head, the body, the root's end tag,
// saved as every XML data file is (SaveXmlDataFile: read is what was read of
// the file). False when the file was not written; *error (when given) then
// names it and says why ("<path>: disk full"), or is
// platform::ChangedSinceReadText when the file was changed since it was read
// (*changed set). read then describes the new file.
[[nodiscard]] bool WriteDataFile(const std::string& path, const std::string& root, std::string* error,
                                 const std::function<void(std::FILE*)>& body, platform::FileAsRead& read,
                                 bool* changed);

// Saves a list as the file at path: what MaySaveList checks, then write,
// which saves the list over the file as the list read it (read: what it was
// read from or last saved as; a list read from no file there makes it anew,
// and is refused over one made meanwhile) and sets *changed when the file
// was changed since. A file found changed, by either, is read again (reread)
// and readAgain set. On success asRead describes the file written.
[[nodiscard]] bool SaveListWith(const ListDamage& unread, platform::FileAsRead& asRead, const std::string& path,
                                const std::string& name, std::string* error, bool& readAgain,
                                const std::function<void()>& reread,
                                const std::function<bool(platform::FileAsRead& read, bool* changed)>& write);

// SaveListWith for a list written as a data file of root and body.
[[nodiscard]] bool SaveListFile(const ListDamage& unread, platform::FileAsRead& asRead, const std::string& path,
                                const std::string& name, const std::string& root, std::string* error, bool& readAgain,
                                const std::function<void()>& reread, const std::function<void(std::FILE*)>& body);

// Runs one of the data module's readers over a text: element starts inside
// the root (compared in lower case) go to onElement with the lower-cased name.
// True when the text read to its end: the root was met and closed, and no
// markup was lost (XmlParseResult::Whole).
bool ReadRooted(XmlEventReader TdmodMoxDirParse::*which, const std::string& text, const std::string& root,
                const std::function<void(const std::string&, const XmlAttributes&)>& onElement);

enum class ListRead { kMissing, kWhole, kDamaged };

// Reads the list file at path with parse (given the file's text; true when
// it read to its end): kMissing when there is nothing at path, kDamaged
// (reason: the reader's refusal, or empty when the text did not read to its
// end) when it could not be read whole. asRead (when given) tells what was
// read.
ListRead ReadListFile(const std::string& path, const std::function<bool(const std::string& text)>& parse,
                      std::string& reason, platform::FileAsRead* asRead = nullptr);

// Whether the list file at path may be read, changed and saved as one step
// of the folder's lock (step, held from now on): false when another
// program's step held the folder for the whole wait (error, when given, then
// names the file and says so).
bool ListStepTaken(const platform::PutInPlaceLock& step, const std::string& path, std::string* error);

// A flag attribute's value: any number but 0 is set.
bool Flag(std::string_view value);

// Sorts a GalList of Rec by less, keeping the order of equal records.
template <typename Rec, typename Less>
void StableSortList(GalList* list, Less less) {
    if (!list || list->count < 2) return;
    std::stable_sort(list->items, list->items + list->count,
                     [&](void* a, void* b) { return less(*static_cast<const Rec*>(a), *static_cast<const Rec*>(b)); });
}

}  // namespace listfile
