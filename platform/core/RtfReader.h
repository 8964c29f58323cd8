// A small reader for the rich text (".rtf") of the help files: plain text in
// paragraphs, with bold, italic, underline and font size. Everything else of
// the format (fonts, colours, tables, pictures, document information) is
// passed over, so any file reads without harm: unknown control words are
// skipped, groups that are never closed end with the text, and stray closing
// braces are ignored.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// A stretch of text in one format. Text is Windows-1252; "\t" is a tab and
// "\n" a line break inside the paragraph.
struct RtfRun {
    std::string text;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    int halfPoints = 24;  // font size in half points (12 pt)
    bool operator==(const RtfRun&) const = default;
};

struct RtfParagraph {
    std::vector<RtfRun> runs;
    bool operator==(const RtfParagraph&) const = default;
};

struct RtfDocument {
    std::vector<RtfParagraph> paragraphs;
    // The whole text: paragraphs joined by "\n".
    std::string PlainText() const;
};

struct RtfReadResult {
    bool ok = false;
    std::string error;  // why not, when !ok
    RtfDocument document;
};

// Parses rich text. Fails only when the text does not begin with "{\rtf"
// (leading white space allowed).
RtfReadResult ParseRtf(std::string_view text);
// The most bytes a help file may hold (the reader refuses a larger one
// unread): the help files are some tens of KB.
inline constexpr std::uint64_t kMaxRtfFileBytes = std::uint64_t{16} << 20;
// Reads and parses a file; fails when it cannot be read (the error says why).
RtfReadResult ReadRtfFile(const std::string& path);

}  // namespace platform
