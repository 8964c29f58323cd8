/*
 * Exercises the line-file, list, file-name, directory and HTML include helpers against real files
 * in a temporary folder. A typical test writes exact bytes, calls a helper and compares the
 * returned code, the list items or the bytes on disk, so line ends and trailing blanks count.
 * GalList carries the data between helpers: its owner calls GalListInit first and GalListFree
 * last. The include tests also change process-wide names and a start directory, which their
 * fixture saves and restores.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <utime.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "common/GalList.h"
#include "common/IncludeFiles.h"
#include "common/LineFiles.h"
#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

// googletest builds a new fixture object for each test, so files written by one test are not seen
// by the next.
class TempDir : public ::testing::Test {
protected:
    std::string Path(const std::string& name) const { return folder_.File(name); }
    void Write(const std::string& name, const std::string& bytes) const { testsupport::WriteBytes(Path(name), bytes); }
    std::string Read(const std::string& name) const { return testsupport::ReadBytes(Path(name)); }
    testsupport::TempFolder folder_{"common_files_"};
    // Must stay below folder_: members are initialised in the order they are declared, and this
    // one calls folder_.path().
    const std::string dir = folder_.path();
};

// Copies the items into strings, so the result can be compared as one value and stays usable after
// GalListFree.
std::vector<std::string> Strings(const GalList& list) {
    std::vector<std::string> out;
    for (int i = 0; i < GalListCount(&list); ++i) out.emplace_back(GalListStr(&list, i));
    return out;
}

using TextFileTest = TempDir;

TEST_F(TextFileTest, ReadAppliesLineAndTrimFlagsToLfAndCrLf) {
    // Mixes both line ends, blanks before and after the text, an empty line and a last line with
    // no line end, which must still be returned.
    Write("in.txt", "one  \r\ntwo\n  three \r\n\r\nlast");
    struct {
        int flags;
        // Without kTextFileLines the line end is kept, but CR LF arrives as a single "\n". That
        // "\n" is then the last character, so the trim finds no blank to remove from "one  \n".
        std::vector<std::string> lines;
    } cases[] = {
        {kTextFileTrim | kTextFileLines, {"one", "two", "  three", "", "last"}},
        {kTextFileLines, {"one  ", "two", "  three ", "", "last"}},
        {kTextFileTrim, {"one  \n", "two\n", "  three \n", "\n", "last"}},  // line feed stops the trim
        {0, {"one  \n", "two\n", "  three \n", "\n", "last"}},
    };
    for (const auto& c : cases) {
        TextFile tf;
        ASSERT_EQ(TextFileOpenEx(&tf, Path("in.txt").c_str(), "r", c.flags), 0);
        std::vector<std::string> got;
        char buf[64];
        while (TextFileReadLine(&tf, buf, sizeof buf)) got.emplace_back(buf);
        EXPECT_EQ(got, c.lines) << "flags " << c.flags;
        EXPECT_EQ(TextFileClose(&tf), 0);
        // The second close reports 1 because the first one already released the file.
        EXPECT_EQ(TextFileClose(&tf), 1);
    }
}

TEST_F(TextFileTest, CrLfSplitByTheBufferIsOneLineEnd) {
    Write("in.txt", "abc\r\nxy\r\n");
    TextFile tf;
    ASSERT_EQ(TextFileOpen(&tf, Path("in.txt").c_str(), "r"), 0);
    // Four characters and the NUL fit, so the LF is still unread when the buffer is full. It has
    // to be taken along with "abc"; otherwise an empty line would appear before "xy".
    char buf[5];  // "abc\r" fills it
    std::vector<std::string> got;
    while (TextFileReadLine(&tf, buf, sizeof buf)) got.emplace_back(buf);
    TextFileClose(&tf);
    EXPECT_EQ(got, (std::vector<std::string>{"abc", "xy"}));
}

// A TextFile only reads: a mode that writes is refused before anything is
// opened, so an old file keeps its bytes and a missing one is not made (a
// line file is saved through the safe writer, WriteListToFile).
TEST_F(TextFileTest, ModesThatWriteAreRefused) {
    Write("old.txt", "old\r\n");
    // "r+" and "rb+" also read, but are refused because they can write; the empty mode is refused
    // too.
    for (const char* mode : {"w", "wb", "a", "ab", "r+", "rb+", "w+", "a+", ""}) {
        SCOPED_TRACE(std::string("mode '") + mode + "'");
        // Both names are needed: the existing file would show truncation or appending, the absent
        // one would show creation.
        for (const char* name : {"old.txt", "new.txt"}) {
            TextFile tf;
            EXPECT_EQ(TextFileOpenEx(&tf, Path(name).c_str(), mode, 0), 1);
            EXPECT_EQ(tf.file, nullptr);
        }
        EXPECT_EQ(Read("old.txt"), "old\r\n");
        EXPECT_FALSE(fs::exists(Path("new.txt")));
    }
}

// After a failed open the usual read loop and close can still run: the read returns 0 at once and
// the close returns 1.
TEST_F(TextFileTest, OpenFailureReportsOne) {
    TextFile tf;
    EXPECT_EQ(TextFileOpen(&tf, Path("missing.txt").c_str(), "r"), 1);
    EXPECT_EQ(tf.file, nullptr);
    char buf[8];
    EXPECT_EQ(TextFileReadLine(&tf, buf, sizeof buf), 0);
    EXPECT_EQ(TextFileClose(&tf), 1);
}

TEST_F(TextFileTest, ListRoundTripAndLongLines) {
    GalList list;
    GalListInit(&list);
    GalListAddStr(&list, "kept");
    // Gives four items after "kept": "alpha" with its blanks trimmed, "beta", and the 600 bytes
    // cut into two items at indexes 3 and 4.
    Write("in.txt", "alpha  \r\nbeta\n" + std::string(600, 'x') + "\n");
    EXPECT_EQ(ReadFileToList(Path("in.txt").c_str(), &list), 0);
    ASSERT_EQ(GalListCount(&list), 5);  // not emptied first; 600 bytes give 510 + 90
    EXPECT_EQ(Strings(list)[1], "alpha");
    EXPECT_EQ(std::strlen(GalListStr(&list, 3)), 510u);
    EXPECT_EQ(std::strlen(GalListStr(&list, 4)), 90u);

    EXPECT_EQ(WriteListToFile(Path("out.txt").c_str(), &list), 0);
    // The cut is not undone on saving. Each item gets its own CR LF, so the one line of 600 bytes
    // becomes two lines in the new file.
    EXPECT_EQ(Read("out.txt"),
              "kept\r\nalpha\r\nbeta\r\n" + std::string(510, 'x') + "\r\n" + std::string(90, 'x') + "\r\n");
    // A file that cannot be opened leaves the list as it was, still with five items.
    EXPECT_EQ(ReadFileToList(Path("missing.txt").c_str(), &list), 1);
    EXPECT_EQ(GalListCount(&list), 5);
    // The folder is not created on the way; a missing one makes the save fail with 1.
    EXPECT_EQ(WriteListToFile(Path("no/such/out.txt").c_str(), &list), 1);
    GalListFree(&list);
}

// A file read into a list is the text it holds, whatever the form it was
// saved in (FileText), decided on the whole file: a long line of a marked
// UTF-8 file is read as its text first and cut into pieces of 510 bytes
// after, so a cut that falls inside a two-byte letter of the file costs
// nothing.
TEST_F(TextFileTest, ListReadsTheTextTheFileHoldsInEveryForm) {
    const std::string mark = "\xEF\xBB\xBF";
    // 509 + 1 + 3 = 513 bytes, so the first item ends with the \xE9 and "xyz" is left for the
    // second.
    const std::string longLine = std::string(509, 'a') + "\xE9" + "xyz";  // 510 bytes end at the letter
    struct Case {
        const char* what;
        std::string bytes;
        std::vector<std::string> items;
    };
    // In UTF-8 the letter \xE9 is the two bytes C3 A9, at positions 510 and 511 of the long line,
    // so cutting before converting would part them. A three-byte letter outside the code page
    // becomes a single "?". A mark with no text after it gives no item at all, not an empty one.
    const std::vector<Case> cases = {
        {"Windows-1252", "caf\xE9  \r\n" + longLine + "\n", {"caf\xE9", longLine.substr(0, 510), "xyz"}},
        {"a mark before Windows-1252",
         mark + "caf\xE9  \r\n" + longLine + "\n",
         {"caf\xE9", longLine.substr(0, 510), "xyz"}},
        {"a mark before UTF-8, a long line cut inside a letter",
         mark + "caf\xC3\xA9  \r\n" + std::string(509, 'a') + "\xC3\xA9xyz\n",
         {"caf\xE9", longLine.substr(0, 510), "xyz"}},
        {"a mark before UTF-8 the code page lacks", mark + "\xE4\xB8\xAD!\r\n", {"?!"}},
        {"a CR LF split by the 510 bytes of an item",
         std::string(509, 'a') + "\r\nb\r\n",
         {std::string(509, 'a'), "b"}},
        {"a mark alone", mark, {}},
        {"nothing", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Write("in.txt", c.bytes);
        GalList list;
        GalListInit(&list);
        EXPECT_EQ(ReadFileToList(Path("in.txt").c_str(), &list), 0);
        EXPECT_EQ(Strings(list), c.items);
        GalListFree(&list);
    }
}

TEST_F(TextFileTest, ListSaveGoesThroughANewPrivateTemporaryFile) {
    GalList list;
    GalListInit(&list);
    GalListAddStr(&list, "new");
    Write("out.txt", "old\r\n");
    ::chmod(Path("out.txt").c_str(), 0600);
    // Whatever stands at a predictable temporary name is neither written
    // through nor moved into place.
    Write("victim.txt", "untouched");
    // The link leads to victim.txt, so a save that opened this fixed name for writing would
    // overwrite that file, and renaming the name into place would turn out.txt into a link.
    fs::create_symlink(Path("victim.txt"), Path("out.txt.tmp~"));
    EXPECT_EQ(WriteListToFile(Path("out.txt").c_str(), &list), 0);
    EXPECT_EQ(Read("out.txt"), "new\r\n");
    EXPECT_FALSE(fs::is_symlink(Path("out.txt")));
    EXPECT_EQ(Read("victim.txt"), "untouched");
    struct stat st;
    ASSERT_EQ(::stat(Path("out.txt").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);  // a private file stays private
    // The planted link is still there and no further name is left, so the save's own temporary
    // file is gone after success.
    EXPECT_EQ(testsupport::SortedNames(dir), (std::vector<std::string>{"out.txt", "out.txt.tmp~", "victim.txt"}));
    GalListFree(&list);
}

TEST(ValidateFileName, CodesAndTexts) {
    // Reserved names match in capitals only, so "prn" passes. Trailing blanks are ignored, as in
    // "GAME1   ", while leading ones count as embedded. The first offending character decides:
    // "a.b c" gives 4 for the dot, "a b.c" gives 3 for the blank.
    const std::pair<const char*, int> cases[] = {
        {"PRN", 1}, {"prn", 0},  {"CON", 1}, {"USER", 1}, {"COM3", 1},     {"COM4", 0},  {"LPT1  ", 1},
        {"", 2},    {"  ", 2},   {"A B", 3}, {"A.B", 4},  {"GAME1   ", 0}, {" X", 3},    {"a@b", 4},
        {"a:b", 4}, {"a\\b", 4}, {"a/b", 4}, {"..", 4},   {"a.b c", 4},    {"a b.c", 3}, {"Team_01-x", 0},
    };
    for (const auto& [name, code] : cases) EXPECT_EQ(ValidateFileName(name), code) << "'" << name << "'";
    EXPECT_STREQ(FileNameErrorText(0), "File name is valid");
    EXPECT_STREQ(FileNameErrorText(1), "This name is a reserved DOS device name.");
    EXPECT_STREQ(FileNameErrorText(2), "The file name cannot be blank.");
    EXPECT_STREQ(FileNameErrorText(3), "You cannot have embedded spaces in the name.");
    EXPECT_STREQ(FileNameErrorText(4), "You cannot use these characters in the name: @:\\./");
    // A code outside 0 to 4 yields an empty text, not a null pointer.
    EXPECT_STREQ(FileNameErrorText(5), "");
}

TEST(ValidateFileName, ControlCharactersAreNotItsConcern) {
    // Only the five codes: a control character passes, the first blank or
    // special character after it still counts.
    EXPECT_EQ(ValidateFileName("a\tb"), 0);
    EXPECT_EQ(ValidateFileName("\x1b"), 0);
    EXPECT_EQ(ValidateFileName("a\x7f b"), 3);
    // The line feed is not taken for a blank, or the result would be 3; the dot is the first
    // character that counts.
    EXPECT_EQ(ValidateFileName("a\nb.c"), 4);
}

using VisibleFileExistsTest = TempDir;

// The last part of the path may be a pattern, and case is ignored for patterns and plain names
// alike. Dot files and folders do not count even when named exactly.
TEST_F(VisibleFileExistsTest, FindsNormalFilesIgnoringCase) {
    Write("AB12.XTG", "x");
    Write(".hidden", "x");
    fs::create_directory(Path("folder"));
    EXPECT_TRUE(VisibleFileExists(Path("AB12.XTG")));
    EXPECT_TRUE(VisibleFileExists(Path("ab12.xtg")));
    EXPECT_TRUE(VisibleFileExists(Path("*.xtg")));
    EXPECT_FALSE(VisibleFileExists(Path("*.sea")));
    EXPECT_FALSE(VisibleFileExists(Path(".hidden")));
    EXPECT_FALSE(VisibleFileExists(Path("folder")));
    EXPECT_FALSE(VisibleFileExists(Path("missing")));
    EXPECT_FALSE(VisibleFileExists(""));
}

using ListDirectoryTest = TempDir;

TEST_F(ListDirectoryTest, ListsMatchingFilesByName) {
    Write("b.sea", "12345");
    Write("A.SEA", "");
    Write("a_very_long_season_name.sea", "x");
    Write("c.txt", "x");
    Write(".hidden.sea", "x");
    fs::create_directory(Path("dir.sea"));
    // A known modification time.
    std::tm tm{};
    // std::tm counts years from 1900 and months from 0, so this is September 2003. DirListEntry
    // keeps the year as 103 but counts months from 1, hence the 9 expected below.
    tm.tm_year = 103;
    tm.tm_mon = 8;
    tm.tm_mday = 1;
    tm.tm_hour = 14;
    tm.tm_min = 5;
    tm.tm_sec = 9;
    // Lets mktime work out daylight saving; a wrong fixed value could shift the hour away from 14.
    tm.tm_isdst = -1;
    utimbuf times{std::mktime(&tm), std::mktime(&tm)};
    ASSERT_EQ(utime(Path("b.sea").c_str(), &times), 0);

    GalList list;
    GalListInit(&list);
    // This item must vanish: ListDirectory empties the list first, whereas ReadFileToList appends.
    GalListAddStr(&list, "old item");
    ASSERT_EQ(ListDirectory(dir.c_str(), "*.sea", &list), 0);
    ASSERT_EQ(GalListCount(&list), 3);
    // Looks the item up again on each call, so it gives the current order after a sort.
    auto entry = [&](int i) { return static_cast<DirListEntry*>(GalListItem(&list, i)); };
    EXPECT_STREQ(entry(0)->name, "A.SEA");
    EXPECT_STREQ(entry(1)->name, "a_very_long_season_name.sea");
    EXPECT_STREQ(entry(2)->name, "b.sea");
    const DirListEntry* b = entry(2);
    EXPECT_EQ(b->size, 5);
    EXPECT_EQ(b->year, 103);
    EXPECT_EQ(b->month, 9);
    EXPECT_EQ(b->day, 1);
    EXPECT_EQ(b->hour, 14);
    EXPECT_EQ(b->minute, 5);
    EXPECT_EQ(b->second, 9);
    EXPECT_EQ(b->attributes & 16u, 0u);

    // Descending, as the career file list sorts it again.
    GalListSetOrder(&list, 'd');
    GalListSort(&list);
    EXPECT_STREQ(entry(0)->name, "b.sea");

    // The three season files and c.txt; the hidden file and the folder are left out here as well.
    EXPECT_EQ(ListDirectory(dir.c_str(), "*.*", &list), 0);
    EXPECT_EQ(GalListCount(&list), 4);
    // "?" stands for exactly one character, so A.SEA and b.sea match and the long name does not.
    EXPECT_EQ(ListDirectory(dir.c_str(), "?.SEA", &list), 0);
    EXPECT_EQ(GalListCount(&list), 2);

    // No match is reported as 1, the same code as a missing folder, and the earlier items are
    // still removed.
    EXPECT_EQ(ListDirectory(dir.c_str(), "*.xyz", &list), 1);
    EXPECT_EQ(GalListCount(&list), 0);
    EXPECT_EQ(ListDirectory(Path("missing").c_str(), "*.*", &list), 1);
    GalListFree(&list);
}

// The start directory and the two page names are globals shared by the whole test program, so each
// test puts them back for those that follow.
class IncludeFileTest : public TempDir {
protected:
    void SetUp() override {
        TempDir::SetUp();
        std::strcpy(savedBase, BaseDirBuffer);
        std::strcpy(savedTop, TopHtmlName);
        std::strcpy(savedBot, BotHtmlName);
    }
    void TearDown() override {
        SetBaseDir(savedBase);
        SetTopHtmlName(savedTop);
        SetBotHtmlName(savedBot);
        TempDir::TearDown();
    }
    std::string Include(const std::string& path) {
        // Opening with "wb" empties the page, so each call returns only its own output, with line
        // ends exactly as written.
        FILE* f = std::fopen(Path("page.htm").c_str(), "wb");
        IncludeFileAsHtml(f, path.c_str());
        // Closing flushes the buffered output, which must happen before the page is read back.
        std::fclose(f);
        return Read("page.htm");
    }
    char savedBase[kBaseDirSize];
    char savedTop[kHtmlNameSize];
    char savedBot[kHtmlNameSize];
};

TEST_F(IncludeFileTest, WritesSourceLineThenEveryLine) {
    Write("top.htm", "<h1>Team</h1>  \r\n<hr>\n");
    // The source line names the file, never the folders it lies in.
    EXPECT_EQ(Include(Path("top.htm")), "<!File source:top.htm>\r\n<h1>Team</h1>\r\n<hr>\r\n");
    Write("empty.htm", "");
    // An empty file gives no source line either, so the output cannot tell it from a missing one.
    EXPECT_EQ(Include(Path("empty.htm")), "");
    EXPECT_EQ(Include(Path("missing.htm")), "");
    // An include file copied from Windows in another case is still found,
    // as VisibleFileExists finds it.
    Write("BOT.HTM", "Bottom\r\n");
    EXPECT_TRUE(VisibleFileExists(Path("bot.htm")));
    // The source line shows the name that was asked for, not the spelling BOT.HTM found on disk.
    EXPECT_EQ(Include(Path("bot.htm")), "<!File source:bot.htm>\r\nBottom\r\n");
    // A "%" in a line or in the path is written as it stands.
    Write("pct%s.htm", "100%d %s\n");
    EXPECT_EQ(Include(Path("pct%s.htm")), "<!File source:pct%s.htm>\r\n100%d %s\r\n");
}

TEST_F(IncludeFileTest, PathsComeFromTheStartDirectoryUnlessFull) {
    EXPECT_STREQ(TopHtmlName, "top.htm");
    EXPECT_STREQ(BotHtmlName, "bot.htm");
    SetBaseDir(dir.c_str());
    EXPECT_EQ(TopHtmlPath(), dir + "/top.htm");
    SetBotHtmlName("/srv/site/bottom.htm");
    EXPECT_EQ(BotHtmlPath(), "/srv/site/bottom.htm");
    // A drive letter marks a full path even where "/" is the separator, so the start directory is
    // not put in front.
    SetBotHtmlName("C:\\web\\bot.htm");
    char out[kHtmlPathSize];
    EXPECT_STREQ(BotHtmlPath(out), "C:\\web\\bot.htm");

    Write("top.htm", "TOP\n");
    FILE* f = std::fopen(Path("page.htm").c_str(), "wb");
    EXPECT_EQ(IncludeTopHtml(f), 0);
    // The bottom name is still the drive path set above, and a file that is not found still
    // returns 0.
    EXPECT_EQ(IncludeBotHtml(f), 0);  // missing: nothing
    std::fclose(f);
    EXPECT_EQ(Read("page.htm"), "<!File source:top.htm>\r\nTOP\r\n");

    SetTopHtmlName(std::string(200, 'n').c_str());  // cut to 80
    EXPECT_EQ(std::strlen(TopHtmlName), 80u);
}

}  // namespace
