// Windows-1252 <-> Unicode conversion with the full table.
//
// Every byte 0x00-0xFF maps to one code point. The five bytes that Windows-1252
// leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1 control code
// points of the same value, so any byte string survives a round trip unchanged.
// Code points with no byte in the code page become "?".
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// The code point of a Windows-1252 byte.
char32_t Cp1252ToUnicode(unsigned char byte);

// The Windows-1252 byte of a code point, or -1 when the code page has none.
int UnicodeToCp1252(char32_t codePoint);

// Windows-1252 bytes to UTF-8.
std::string Cp1252ToUtf8(std::string_view text);

// UTF-8 to Windows-1252 bytes. Characters the code page lacks, and malformed
// UTF-8 sequences, become "?".
std::string Utf8ToCp1252(std::string_view text);

// Whether text is well-formed UTF-8 (plain ASCII is).
bool IsUtf8(std::string_view text);

// The byte-order mark that editors saving UTF-8 put at the start of a file.
inline constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
// The marks of a UTF-16 file (what Windows calls "Unicode": its own settings
// functions and Notepad write it with the low byte first).
inline constexpr std::string_view kUtf16LeMark = "\xFF\xFE";
inline constexpr std::string_view kUtf16BeMark = "\xFE\xFF";

// UTF-16 code units, two bytes each in the byte order given, as Windows-1252
// bytes: one byte a character, "?" for a character the code page lacks, for
// a surrogate without its partner and for an odd byte at the end.
std::string Utf16ToCp1252(std::string_view units, bool bigEndian);
// Windows-1252 bytes as UTF-16 code units in the byte order given.
std::string Cp1252ToUtf16(std::string_view text, bool bigEndian);

// UTF-16 code units as UTF-8, every character kept (a pair of surrogates is
// one character); a surrogate without its partner and an odd byte at the end
// are no character and become U+FFFD. For names of the file system, which
// are not held in the code page.
std::string Utf16ToUtf8(std::string_view units, bool bigEndian);
// Well-formed UTF-8 as UTF-16 code units in the byte order given; false (out
// unchanged) when the text is not well-formed UTF-8.
bool Utf8ToUtf16(std::string_view utf8, bool bigEndian, std::string& out);

// The form of bytes that begin with no byte-order mark: single-byte text
// when they hold no zero byte; UTF-16 in one byte order when most code units
// have a zero byte on one side and few on the other, as text whose
// characters are mostly below 256 gives (little-endian: a zero high byte in
// at least half of the units, and zero low bytes in fewer than a quarter as
// many; an odd last byte left aside); otherwise it cannot be told (zero
// bytes without that pattern: UTF-32, UTF-16 of other scripts, a zero byte
// in 8-bit text, bytes of no text). One rule for every reader that tells
// UTF-16 without its mark: the report viewer's and the settings files'
// readers, each over the whole file.
enum class UnmarkedForm { kSingleByte, kUtf16Le, kUtf16Be, kUntold };
UnmarkedForm TellUnmarkedForm(std::string_view bytes);

// The text that a file's bytes hold, as Windows-1252 bytes: the one rule of
// every reader of the program's own files (XML data files, lists of lines).
// The settings (INI) files have a reader of their own (Ini.h): it keeps
// UTF-16, with its mark or told without one (TellUnmarkedForm), and UTF-8
// after its mark in their own forms, and reads any other file by this rule.
// The report viewer reads report files by rules of its own instead
// (viewer/xmlParser.cpp): the UTF-8 mark makes it read UTF-8 and keep each
// byte that starts no whole UTF-8 character, a UTF-16 mark UTF-16; without a
// mark it tells UTF-16 by TellUnmarkedForm over the whole file, and guesses
// UTF-8 from the file's bytes and its encoding declaration.
// Without the mark the bytes are the text. A file that begins with the mark
// and is UTF-8 after it is turned into Windows-1252 (Utf8ToCp1252).
// Anything else after the mark is Windows-1252 text that an editor marked all
// the same (or that gained bytes no UTF-8 editor writes): the mark is dropped
// and the rest read as the bytes it holds. A mark given twice is one mark.
// The text never begins with the mark's bytes, so a text saved as it was read
// reads back the same. The result views bytes, or converted when the text had
// to be turned.
std::string_view FileText(std::string_view bytes, std::string& converted);

// A text as a file of the program's may begin: without the mark's bytes at
// its start (every one of them, as FileText drops a mark given twice). No
// file the program writes in its own form begins with them, since every
// reader takes them for a mark and the text after it for UTF-8 when it can
// be: a text that begins with them (a list whose empty first lines were
// dropped, leaving a line that holds the characters "\xEF\xBB\xBF" first) would
// not read back as it was written, nor would the lines after it.
std::string_view WithoutLeadingMarks(std::string_view text);

// ---- Names of files and folders inside a text

// A text of the program (a message, a status line, a caption) is
// Windows-1252, but the names of files and folders are the file system's
// bytes (UTF-8 here), which that code page cannot show: a path put into a
// text stands between two marks, the control characters SO and SI, so that
// what shows the text shows the path as the file system names it and the
// rest in the code page. Every text that names a path takes it through
// PathInText; what shows a text to the user reads the marks (ToQMessage,
// platform/qt/QtText.h), and what writes one into a file (the diagnostics
// log) drops them (WithoutPathMarks).
inline constexpr char kPathOpens = '\x0E';
inline constexpr char kPathCloses = '\x0F';
// Both marks, for a search of a text for either.
inline constexpr char kPathMarks[] = {kPathOpens, kPathCloses, '\0'};

// path as a part of a text, between the marks. A mark's byte in the path
// itself (no name the program makes holds one) becomes "?".
std::string PathInText(std::string_view path);

// The text with the marks taken out: each path stands in it in its own bytes.
std::string WithoutPathMarks(std::string_view text);

// One run of a text: a path (between the marks) or text of the code page.
struct TextPart {
    std::string_view bytes;
    bool isPath;
};
// The runs of a text in order. A path whose closing mark is missing (a text
// cut short) runs to the end, or to the opening mark of the next path, which
// begins a path of its own; a closing mark without its opening one is
// dropped. No mark is ever part of a run. A text without marks is one run of
// the code page.
std::vector<TextPart> TextParts(std::string_view text);

// A path's bytes as UTF-8 to show: UTF-8 as it stands; a byte that begins no
// UTF-8 character is the code page's character of that byte (a name the
// program made from a text of the code page: an id with an accented letter).
std::string PathAsShown(std::string_view path);

// ---- Characters the code page lacks

// The characters of UTF-8 text that the code page has no byte for (a
// malformed sequence counts as one, U+FFFD), each once, in the order they
// first come, as UTF-8; at most the first maxChars characters of the text
// are looked at. Empty when the code page holds the whole text.
std::string LettersTheCodePageLacks(std::string_view utf8, std::size_t maxChars = static_cast<std::size_t>(-1));

// Texts read with characters the code page lacks (a value of a settings
// file in UTF-16 or UTF-8, a line of a marked UTF-8 file), which the program
// holds with "?" in their place: each such text as held, with the characters
// it lost (UTF-8, as LettersTheCodePageLacks gives them). What lets a field
// that shows such a text say which characters a change of it would lose.
// A text noted again (read again, from another file or the same file
// changed) holds the characters of its latest note and counts as noted then.
// The latest 256 texts are kept, each of at most kLongestTextNoted bytes (a
// longer one, a line no field shows whole, is not noted).
inline constexpr std::size_t kLongestTextNoted = 4096;
void NoteLettersLost(std::string_view heldText, std::string letters);
// The characters lost from a text held as heldText; empty when none were
// noted for it.
std::string LettersLostFrom(std::string_view heldText);
// Forgets every text noted (for tests).
void ForgetLettersLost();
