// Text with CR LF line ends: the conversions both ways and a stream that
// writes its "\n" as "\r\n".
#pragma once

#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

namespace platform {

// Turns every line feed not already preceded by a carriage return into CR LF.
std::string ToCrLf(std::string_view text);
// Removes the carriage return of every CR LF pair (reading either form).
std::string FromCrLf(std::string_view text);

// A stdio stream that writes into inner and turns each "\n" written into
// "\r\n" (a "\r\n" written as such stays as it is). Closing the returned
// stream closes inner. nullptr (and inner closed) when it cannot be made.
std::FILE* WrapCrLf(std::FILE* inner);

// Appends text to out with every bare line feed made CR LF.
void AppendCrLf(std::string& out, std::string_view text);

// Calls piece(text) for each run of text up to a "\n" that has no "\r"
// before it (without the "\n") and lineEnd() after each such run; the text
// after the last one goes to piece() alone. Runs are found with memchr: a
// page of several megabytes is cut in a few thousand pieces.
template <typename Piece, typename LineEnd>
void ForEachBareLine(std::string_view text, Piece piece, LineEnd lineEnd) {
    std::size_t from = 0;
    std::size_t at = 0;
    while (at < text.size()) {
        const void* found = std::memchr(text.data() + at, '\n', text.size() - at);
        if (!found) break;
        const std::size_t nl = static_cast<std::size_t>(static_cast<const char*>(found) - text.data());
        at = nl + 1;
        if (nl > 0 && text[nl - 1] == '\r') continue;
        if (!piece(text.substr(from, nl - from)) || !lineEnd()) return;
        from = nl + 1;
    }
    piece(text.substr(from));
}

}  // namespace platform
