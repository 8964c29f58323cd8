// The season directory's games lists (one per team and the master list of
// all matches): the entry of a match, a list as read from and saved to its
// file, the match picker, and the update of one match's entry as one step
// of the folder's lock.
#pragma once

#include <string>
#include <vector>

#include "common/GalList.h"
#include "season/ListFiles.h"

class MoxWindow;

// Field sizes (characters plus the terminator).
struct GamesListEntry {
    char id[9];  // match id, base name of the match file
    char desc[133];
};

// A games list: a GalList of GamesListEntry.
class MoxGamesList {
public:
    MoxGamesList();
    ~MoxGamesList();
    MoxGamesList(const MoxGamesList&) = delete;
    MoxGamesList& operator=(const MoxGamesList&) = delete;

    // Path of the games list called name; false (out empty) when the name
    // is not usable.
    bool GamesListPath(const std::string& name, std::string& out) const;
    // Empties the list and reads the file of name when it exists, one entry
    // per match: a match the file names again, under any spelling of its id
    // (SameMatchFile), keeps its first entry only, and the file is named as
    // listing it more than once. A file that does not read whole (cut
    // short, garbage, not a regular file) keeps the entries read before the
    // damage, is noted as not read (LeftOutRun) and gives false; UnreadFile
    // names it until the list is emptied.
    bool LoadGamesList(const std::string& name);
    const std::string& UnreadFile() const { return unread_.file; }
    const ListDamage& Damage() const { return unread_; }
    // Names again what the last load found, in the run in progress
    // (LeftOutRun) or at once outside one: each match the file lists more
    // than once, and the file when it did not read whole.
    void NoteFindings() const;
    // The file the list was last read from or saved as; "" after Clear.
    const std::string& FilePath() const { return asRead_.path; }
    // What the list read of that file, which its save checks (a list read
    // from no file of name makes the file anew).
    const platform::FileAsRead& FileRead() const { return asRead_; }
    // Writes the list as the file of name; false when it could not be
    // written, when the list was loaded from a file that did not read to its
    // end (UnreadFile), or when the file was changed since the list read it:
    // then nothing is written, the list is read again and ReadAgain() tells.
    // error (when given) then names the file and says why ("<path>: disk
    // full", NotWrittenOverText, or platform::ChangedSinceReadText).
    [[nodiscard]] bool SaveGamesList(const std::string& name, std::string* error = nullptr);
    // The last save found the file changed since it was read, and read the
    // list again.
    bool ReadAgain() const { return readAgain_; }
    GamesListEntry* GameAt(int i) const;
    int Count() const { return games.count; }
    GalList* List() { return &games; }
    void Add(const std::string& id, const std::string& desc);
    // Index of the entry of match id (SameMatchFile), or -1.
    int Find(const std::string& id) const;
    void Clear();

    static int SelectGameDialog(MoxGamesList& list, MoxWindow* owner, const std::string& name);

    GalList games;

private:
    void NoteRepeats() const;

    ListDamage unread_;
    platform::FileAsRead asRead_;
    bool readAgain_ = false;
    std::vector<std::string> repeated_;  // first spellings of the matches the file lists more than once
};

// Sets the entry of match id in the games list called listName to id as
// given and desc (appended when the list has no entry of the match) and saves
// the list when that changed it; the first entry of the match (SameMatchFile)
// is the one set, so a match saved under another spelling of its id keeps
// its one entry, under the new spelling. The list is read, changed and saved
// as one step of the folder's lock (platform::PutInPlaceLock), so another
// program's save of the list never makes it give up: it waits its turn. The
// list is read from memory while its file is unchanged. A list saved between
// the read and the save all the same (by a program that takes no lock, or
// where the folder keeps none) is read and changed again (a few times at
// most). False (nothing stored) when the list's name or the id could not name
// a file (IsUsableId), or the list could not be saved; error (when given)
// then names the list file and says why it was not saved ("<path>: disk
// full", "<path>: " platform::FolderBusyText, NotWrittenOverText, or
// platform::ChangedSinceReadText); *changed (when given) is set when the list
// was still found changed at its last try, so that a later try may succeed.
// A list file that does not read to its end is never written over: what
// could be read is not the whole list.
[[nodiscard]] bool SetGamesListEntry(const std::string& listName, const std::string& id, const std::string& desc,
                                     std::string* error = nullptr, bool* changed = nullptr);
// Removes every entry of match id (SameMatchFile) from the games list called
// listName and saves the list, as one step as SetGamesListEntry. False when
// the list has no such entry (error stays empty) or could not be saved
// (error, when given, says why).
[[nodiscard]] bool RemoveGamesListEntry(const std::string& listName, const std::string& id,
                                        std::string* error = nullptr);

// A games list text already in memory; true when it read to its end. Root
// name compared case-insensitively, the entries appended to list (those
// before any damage).
bool ParseGamesText(const std::string& text, const std::string& root, MoxGamesList& list);
