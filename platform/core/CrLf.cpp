/*
 * Converts text between bare line feeds and CR LF pairs, as whole strings or, through WrapCrLf, in
 * a stdio stream while it is written. The string side runs on ForEachBareLine; the stream side
 * keeps its state in a CrLfCookie that lives from WrapCrLf until CrLfClose.
 */
#include "platform/core/CrLf.h"

#include <sys/types.h>

namespace platform {

void AppendCrLf(std::string& out, std::string_view text) {
    std::size_t bare = 0;
    // The first pass only counts, so that one reserve fits the result: "a\nb\r\n" has one bare
    // line feed and grows from 5 bytes to 6.
    ForEachBareLine(
        text, [](std::string_view) { return true; }, [&] { return ++bare, true; });
    out.reserve(out.size() + text.size() + bare);
    ForEachBareLine(
        text, [&](std::string_view piece) { return out.append(piece), true; },
        [&] { return out.append("\r\n"), true; });
}

std::string ToCrLf(std::string_view text) {
    std::string out;
    AppendCrLf(out, text);
    return out;
}

std::string FromCrLf(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A carriage return without a line feed after it stays.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        out += text[i];
    }
    return out;
}

namespace {

struct CrLfCookie {
    std::FILE* inner;
    // Carried from one write to the next: "a\r" followed by "\n" gets no second carriage return.
    bool lastWasCr;
};

ssize_t CrLfWrite(void* cookie, const char* buf, size_t size) {
    auto* c = static_cast<CrLfCookie*>(cookie);
    std::string out;
    out.reserve(size + 16);
    for (size_t i = 0; i < size; ++i) {
        char ch = buf[i];
        if (ch == '\n' && !c->lastWasCr) out += '\r';
        out += ch;
        c->lastWasCr = ch == '\r';
    }
    // A failure keeps the system's error (errno) for the caller: a stream
    // says only that it failed.
    if (std::fwrite(out.data(), 1, out.size(), c->inner) != out.size()) return -1;
    // Counts the bytes taken from buf, not the longer text written to inner.
    return static_cast<ssize_t>(size);
}

int CrLfClose(void* cookie) {
    auto* c = static_cast<CrLfCookie*>(cookie);
    int rc = std::fclose(c->inner);
    delete c;
    return rc == 0 ? 0 : EOF;
}

}  // namespace

std::FILE* WrapCrLf(std::FILE* inner) {
    if (inner == nullptr) return nullptr;
    auto* cookie = new CrLfCookie{inner, false};
    cookie_io_functions_t io{};
    io.write = CrLfWrite;
    io.close = CrLfClose;
    std::FILE* f = fopencookie(cookie, "w", io);
    if (f == nullptr) {
        std::fclose(inner);
        delete cookie;
    }
    return f;
}

}  // namespace platform
