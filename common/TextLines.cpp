// Text files of lines, read whole and saved whole.
#include "common/TextLines.h"

#include <optional>
#include <string>
#include <vector>

#include "platform/core/CodePage.h"
#include "platform/core/Files.h"

std::string CannotOpenFileText(const std::string& path, const std::string& why) {
    return "Cannot open file \"" + PathInText(path) + "\"" + (why.empty() ? "" : " (" + why + ")") + ".";
}

bool ReadTextLines(const std::string& path, std::vector<std::string>& lines, std::string* why,
                   platform::FileAsRead* asRead) {
    // On failure the function returns before lines is cleared, so the caller keeps what it held.
    std::optional<platform::FileSnapshot> read = platform::ReadFileSnapshot(path, kMaxTextFileBytes, why);
    if (!read) return false;
    if (asRead) *asRead = platform::FileReadAs(path, *read);
    lines.clear();
    std::string converted;
    std::string text = platform::FromCrLf(FileText(read->bytes, converted));
    size_t start = 0;
    // A line feed ends a line and does not start another: "a\nb" and "a\nb\n" both give two lines,
    // and an empty text gives none.
    while (start < text.size()) {
        size_t nl = text.find('\n', start);
        if (nl == std::string::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, nl - start));
        start = nl + 1;
    }
    return true;
}

namespace {

std::string CrLfLines(const std::vector<std::string>& lines) {
    std::string text;
    // Each line gets its line feed, the last one too, and the whole text is then turned to CR LF
    // at once.
    for (const std::string& line : TextLinesAsSaved(lines)) {
        text += line;
        text += '\n';
    }
    return platform::ToCrLf(text);
}

}  // namespace

std::vector<std::string> TextLinesAsSaved(std::vector<std::string> lines) {
    // lines is a copy, so the caller's own stay as they are. The new string is built before the
    // assignment because it is made from the very line it replaces.
    if (!lines.empty()) lines.front() = std::string(WithoutLeadingMarks(lines.front()));
    return lines;
}

bool WriteTextLines(const std::string& path, const std::vector<std::string>& lines, std::string* error) {
    return platform::AtomicWriteFile(path, CrLfLines(lines), error);
}

bool SaveTextLines(const std::string& path, const std::vector<std::string>& lines, platform::FileAsRead& read,
                   std::string* error, bool* changed) {
    return platform::SaveFileAsRead(path, CrLfLines(lines), read, error, changed);
}
