/*
 * Turns rich text into paragraphs of runs, where a run is text in one format. A file's bytes are
 * loaded under a size limit, checked for the opening "{\rtf", and then read by the parser in a
 * single forward pass. The parser keeps a stack of group states: an opening brace copies the top
 * one, a closing brace drops it, and control words change the top one. Text from plain characters,
 * escapes and character words meets in Emit, which drops it inside a skipped group and otherwise
 * adds it to the open paragraph in the current format.
 */
#include "platform/core/RtfReader.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "platform/core/AsciiCase.h"
#include "platform/core/CodePage.h"
#include "platform/core/Files.h"

namespace platform {

namespace {

// Sizes are in half points, so the limits below are 1 pt and 200 pt.
constexpr int kDefaultHalfPoints = 24;
constexpr int kMinHalfPoints = 2;
constexpr int kMaxHalfPoints = 400;
// Deeper groups share the state of the deepest one kept, so a file of
// nothing but "{" costs no more than this.
constexpr std::size_t kMaxDepth = 200;
// A longer word is cut to this. It then still has more letters than any word in the tables here,
// so the cut cannot turn it into a known one.
constexpr std::size_t kMaxWordLength = 32;

// The settings that end with their group. A nested group starts as a copy of the one around it, so
// it inherits the format and also skip: a group inside a hidden destination is hidden too.
struct GroupState {
    bool bold = false;
    bool italic = false;
    bool underline = false;
    int halfPoints = kDefaultHalfPoints;
    bool skip = false;  // inside a destination whose text is not shown
    int unicodeSkip = 1;  // characters that stand in for each \u
};

// Destinations whose text is never shown.
constexpr std::array<std::string_view, 40> kSkippedDestinations{"fonttbl",      "colortbl",
                                                                "stylesheet",   "info",
                                                                "pict",         "header",
                                                                "headerl",      "headerr",
                                                                "headerf",      "footer",
                                                                "footerl",      "footerr",
                                                                "footerf",      "object",
                                                                "listtable",    "listoverridetable",
                                                                "revtbl",       "rsidtbl",
                                                                "generator",    "xmlnstbl",
                                                                "themedata",    "colorschememapping",
                                                                "latentstyles", "datastore",
                                                                "fldinst",      "filetbl",
                                                                "pgdsctbl",     "title",
                                                                "author",       "operator",
                                                                "subject",      "keywords",
                                                                "comment",      "doccomm",
                                                                "company",      "footnote",
                                                                "annotation",   "nonshppict",
                                                                "bkmkstart",    "bkmkend"};

// Words that end a paragraph.
constexpr std::array<std::string_view, 4> kParagraphWords{"par", "sect", "page", "row"};
// Words that turn underlining on (or off with a parameter of 0), whatever
// its kind.
constexpr std::array<std::string_view, 5> kUnderlineWords{"ul", "uld", "uldb", "ulw", "uldash"};

// Words that stand for a character of text (in code page 1252).
struct WordText {
    std::string_view word;
    std::string_view text;
};
// A cell ends in a tab and "row" ends a paragraph, so a table row reads as one paragraph with tabs
// between its cells.
constexpr std::array<WordText, 10> kWordTexts{{{"line", "\n"},
                                               {"tab", "\t"},
                                               {"cell", "\t"},
                                               {"emdash", "\x97"},
                                               {"endash", "\x96"},
                                               {"bullet", "\x95"},
                                               {"lquote", "\x91"},
                                               {"rquote", "\x92"},
                                               {"ldblquote", "\x93"},
                                               {"rdblquote", "\x94"}}};

template <std::size_t N>
bool IsOneOf(const std::array<std::string_view, N>& words, std::string_view word) {
    return std::find(words.begin(), words.end(), word) != words.end();
}

bool IsSkippedDestination(std::string_view word) { return IsOneOf(kSkippedDestinations, word); }

// The text a word stands for; nullptr for a word that stands for none.
const std::string_view* TextOfWord(std::string_view word) {
    for (const WordText& t : kWordTexts)
        if (t.word == word) return &t.text;
    return nullptr;
}

// Sets the character format a word gives (bold, italic, underline, size,
// plain, the count of characters standing in for a \u); false for a word
// that gives none.
bool SetFormat(GroupState& s, std::string_view word, bool hasParam, int value) {
    // A switch word without a number, or with one other than 0, turns the format on: "\b" and
    // "\b1" start bold, "\b0" ends it.
    const bool on = !hasParam || value != 0;
    if (word == "b") {
        s.bold = on;
    } else if (word == "i") {
        s.italic = on;
    } else if (IsOneOf(kUnderlineWords, word)) {
        s.underline = on;
    } else if (word == "ulnone") {
        s.underline = false;
    } else if (word == "fs") {
        // "\fs28" gives 28 (14 pt), "\fs0" is raised to 2, and a bare "\fs" goes back to the
        // default.
        s.halfPoints = hasParam ? std::clamp(value, kMinHalfPoints, kMaxHalfPoints) : kDefaultHalfPoints;
    } else if (word == "plain") {
        // Only the look is reset; skip and unicodeSkip stay, so hidden text stays hidden.
        s.bold = s.italic = s.underline = false;
        s.halfPoints = kDefaultHalfPoints;
    } else if (word == "uc") {
        s.unicodeSkip = std::clamp(hasParam ? value : 1, 0, 10);
    } else {
        return false;
    }
    return true;
}

// Reads one text once: Run moves the document out at its end. The text is held as a view, so its
// bytes must outlive the parser.
class Parser {
public:
    // This bottom state belongs to no brace and is never popped, so State() has an element to
    // return even after stray closing braces.
    explicit Parser(std::string_view text) : text_(text) { stack_.push_back(GroupState{}); }

    RtfDocument Run() {
        while (pos_ < text_.size()) {
            const char c = text_[pos_++];
            switch (c) {
                case '{': OpenGroup(); break;
                case '}': CloseGroup(); break;
                case '\\': ControlSequence(); break;
                case '\r':
                case '\n': break;
                default: Char(c);
            }
        }
        // Text after the last paragraph word still counts as a paragraph, while an empty rest adds
        // none: "a\par b" and "a\par b\par" both give two.
        if (!paragraph_.runs.empty()) document_.paragraphs.push_back(std::move(paragraph_));
        return std::move(document_);
    }

private:
    GroupState& State() { return stack_.back(); }

    void OpenGroup() {
        if (stack_.size() < kMaxDepth)
            stack_.push_back(State());
        else
            ++overflow_;
        pendingSkip_ = 0;
    }

    void CloseGroup() {
        pendingSkip_ = 0;
        if (overflow_ > 0) {
            // Groups opened past the limit close first, or the stack would lose the states of
            // outer groups still open. With 203 open groups the stack holds 200 states (199 of
            // them pushed) and overflow_ is 4, so the first four closing braces only count down.
            --overflow_;
            return;
        }
        // A stray "}" past the outermost group closes nothing.
        if (stack_.size() > 1) stack_.pop_back();
    }

    // A character of text, unless a \u is still passing over its stand-ins.
    void Char(char c) {
        if (pendingSkip_ > 0) {
            --pendingSkip_;
            return;
        }
        Emit(std::string_view(&c, 1));
    }

    void Emit(std::string_view text) {
        const GroupState& s = State();
        if (s.skip) return;
        std::vector<RtfRun>& runs = paragraph_.runs;
        // A run starts only when there is text to put in it and the format differs from the last
        // run's. Format words with no text between them therefore leave no empty runs, and "\b0"
        // in text that is not bold splits nothing.
        if (runs.empty() || runs.back().bold != s.bold || runs.back().italic != s.italic ||
            runs.back().underline != s.underline || runs.back().halfPoints != s.halfPoints) {
            RtfRun run;
            run.bold = s.bold;
            run.italic = s.italic;
            run.underline = s.underline;
            run.halfPoints = s.halfPoints;
            runs.push_back(std::move(run));
        }
        runs.back().text.append(text);
    }

    void EndParagraph() {
        // A paragraph word inside a hidden destination must not break the visible paragraph around
        // it.
        if (State().skip) return;
        document_.paragraphs.push_back(std::move(paragraph_));
        // A moved-from paragraph has no promised content, so the next one starts from a fresh
        // object.
        paragraph_ = RtfParagraph{};
    }

    void ControlSequence() {
        if (pos_ >= text_.size()) return;
        const char c = text_[pos_];
        // The cast matters: isalpha is undefined for the negative values that bytes above 127 have
        // where char is signed.
        if (!std::isalpha(static_cast<unsigned char>(c))) {
            ++pos_;
            ControlSymbol(c);
            return;
        }
        const std::size_t start = pos_;
        while (pos_ < text_.size() && std::isalpha(static_cast<unsigned char>(text_[pos_]))) ++pos_;
        std::string_view word = text_.substr(start, pos_ - start);
        if (word.size() > kMaxWordLength) word = word.substr(0, kMaxWordLength);
        bool hasParam = false;
        bool negative = false;
        long long param = 0;
        // A minus belongs to the word only when a digit follows; otherwise it stays in the text,
        // so "\b-x" shows "-x" in bold.
        if (pos_ < text_.size() && text_[pos_] == '-' && pos_ + 1 < text_.size() &&
            std::isdigit(static_cast<unsigned char>(text_[pos_ + 1]))) {
            negative = true;
            ++pos_;
        }
        while (pos_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[pos_]))) {
            hasParam = true;
            // Further digits are read but no longer added, so param stays below ten thousand
            // million and cannot overflow.
            if (param < 1000000000) param = param * 10 + (text_[pos_] - '0');
            ++pos_;
        }
        // One space after a word only ends it and is not shown; a second one is text.
        if (pos_ < text_.size() && text_[pos_] == ' ') ++pos_;
        // Limited to the largest int, so that negating it below cannot overflow either.
        const int magnitude = static_cast<int>(std::min<long long>(param, 2147483647));
        const int value = negative ? -magnitude : magnitude;
        if (pendingSkip_ > 0 && word != "u") {
            --pendingSkip_;
            return;
        }
        Word(word, hasParam, value);
    }

    void ControlSymbol(char c) {
        switch (c) {
            case '\\':
            case '{':
            case '}': Char(c); return;
            case '\'': {
                if (pos_ + 1 >= text_.size() || !IsAsciiHexDigit(text_[pos_]) || !IsAsciiHexDigit(text_[pos_ + 1]))
                    return;  // a broken escape is dropped
                const unsigned hi = AsciiHexDigitValue(text_[pos_]);
                const unsigned lo = AsciiHexDigitValue(text_[pos_ + 1]);
                pos_ += 2;
                Char(static_cast<char>(hi * 16 + lo));
                return;
            }
            case '~': Char('\xA0'); return;
            case '_': Char('-'); return;
            // Marks a destination that readers may ignore if they do not know it; here the rest of
            // its group is hidden in any case.
            case '*': State().skip = true; return;
            case '\r':
            // A backslash before a line end acts as \par. With "\r\n" the "\r" ends the paragraph
            // and Run passes over the "\n", so there is one break, not two.
            case '\n': EndParagraph(); return;
            default:
                // "\-" (optional hyphen) and any other symbol show nothing.
                if (pendingSkip_ > 0) --pendingSkip_;
                return;
        }
    }

    void Word(std::string_view word, bool hasParam, int value) {
        if (IsOneOf(kParagraphWords, word)) {
            EndParagraph();
        } else if (const std::string_view* text = TextOfWord(word)) {
            Emit(*text);
        } else if (word == "u") {
            Unicode(value);
        } else if (!SetFormat(State(), word, hasParam, value) && IsSkippedDestination(word)) {
            // Set on the group's own state, so the closing brace that pops it makes text visible
            // again.
            State().skip = true;
        }
        // Any other word is passed over.
    }

    void Unicode(int value) {
        // Values above 32767 are written as negative numbers.
        const char32_t code = static_cast<char32_t>(value < 0 ? value + 65536 : value);
        // -4064 has become 61472 by now. A value still negative after the addition turns into a
        // huge unsigned number, which this range test sends to "?" like any code from 0x10000 up.
        const int byte = code < 0x10000 ? UnicodeToCp1252(code) : -1;
        const char c = byte >= 0 ? static_cast<char>(byte) : '?';
        Emit(std::string_view(&c, 1));
        pendingSkip_ = State().unicodeSkip;
    }

    std::string_view text_;
    std::size_t pos_ = 0;
    std::vector<GroupState> stack_;
    // Open groups that have no state of their own because the stack was full.
    std::size_t overflow_ = 0;
    int pendingSkip_ = 0;
    RtfParagraph paragraph_;
    RtfDocument document_;
};

}  // namespace

std::string RtfDocument::PlainText() const {
    std::string out;
    for (std::size_t i = 0; i < paragraphs.size(); ++i) {
        if (i > 0) out += '\n';
        for (const RtfRun& run : paragraphs[i].runs) out += run.text;
    }
    return out;
}

RtfReadResult ParseRtf(std::string_view text) {
    RtfReadResult result;
    std::size_t start = 0;
    while (start < text.size() && std::isspace(static_cast<unsigned char>(text[start]))) ++start;
    // The version digit is not checked. Empty or blank text leaves nothing to compare and fails
    // here too.
    if (text.substr(start, 5) != "{\\rtf") {
        result.error = "The file is not in rich text format.";
        return result;
    }
    // Run copies the characters into the document, so the result does not depend on text
    // afterwards.
    result.document = Parser(text.substr(start)).Run();
    result.ok = true;
    return result;
}

RtfReadResult ReadRtfFile(const std::string& path) {
    std::string why;
    const std::optional<std::string> bytes = ReadFileBytes(path, kMaxRtfFileBytes, &why);
    if (!bytes) {
        RtfReadResult result;
        result.error = "Cannot read the file " + PathInText(path) + (why.empty() ? "" : " (" + why + ")") + ".";
        return result;
    }
    RtfReadResult result = ParseRtf(*bytes);
    // ParseRtf knows no file name, so the path is put before its reason here.
    if (!result.ok) result.error = PathInText(path) + ": " + result.error;
    return result;
}

}  // namespace platform
