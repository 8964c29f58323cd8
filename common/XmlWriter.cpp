// XML writing primitives over the one program-wide writer state.
#include "common/XmlWriter.h"

#include <charconv>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "common/StrUtils.h"

XmlWriterState gXmlWriter;

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsHexDigit(char c) { return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// True when text starts with a complete reference that an XML reader
// resolves: one of the five predefined entities, or a decimal ("&#233;") or
// hexadecimal ("&#xE9;") character reference naming a character (1 to 10FFFF).
bool StartsWithReference(std::string_view text) {
    static const char* const kNamed[] = {"&amp;", "&lt;", "&gt;", "&quot;", "&apos;"};
    for (const char* n : kNamed)
        if (text.substr(0, std::strlen(n)) == n) return true;
    if (text.size() < 4 || text[1] != '#') return false;
    std::size_t i = 2;
    bool hex = text[i] == 'x';
    if (hex) ++i;
    std::size_t start = i;
    unsigned long value = 0;
    for (; i < text.size() && (hex ? IsHexDigit(text[i]) : IsDigit(text[i])); ++i) {
        char c = text[i];
        unsigned d = IsDigit(c) ? unsigned(c - '0') : unsigned((c | 0x20) - 'a' + 10);
        value = value * (hex ? 16 : 10) + d;
        if (value > 0x10FFFF) return false;
    }
    return i > start && i < text.size() && text[i] == ';' && value > 0;
}

// Where the current XmlTextBuffer's bytes go: its stream and its text.
struct DirectTarget {
    FILE* file = nullptr;
    std::string* text = nullptr;
};
thread_local DirectTarget tDirect;

// Where one primitive's output goes. Into the stream of an XmlTextBuffer it
// is appended straight to the buffer's text (that stream is unbuffered, so
// whatever else is printed into it stays in order); into any other stream it
// is gathered and handed over in one write. The writers run over thousands of
// attributes per file: a call per character or per part is what would cost.
class Out {
public:
    explicit Out(FILE* file) : file_(file) {
        if (file != nullptr && file == tDirect.file) {
            file_ = nullptr;
            text_ = tDirect.text;
        } else {
            thread_local std::string scratch;
            scratch.clear();
            text_ = &scratch;
        }
    }
    ~Out() {
        if (file_ && !text_->empty()) fwrite_unlocked(text_->data(), 1, text_->size(), file_);
    }
    Out(const Out&) = delete;
    Out& operator=(const Out&) = delete;
    std::string& text() { return *text_; }

private:
    FILE* file_;
    std::string* text_;
};

void AppendIndent(std::string& out) {
    const int n = (gXmlWriter.level - 1) * gXmlWriter.indentWidth;
    if (gXmlWriter.indenting && n > 0) out.append(static_cast<std::size_t>(n), ' ');
}

void AppendInt(std::string& out, int value) {
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, end);
}

void AppendCloseElement(std::string& out, const char* name) {
    if (StrIsBlank(name)) {
        out += "/>\r\n";
    } else {
        out += "</";
        out += name;
        out += ">\r\n";
    }
}

// The value as written: cut to its width first (so escaping never splits a
// reference), then right-trimmed of blanks.
std::string_view AttrValue(std::string_view value) {
    if (value.size() > static_cast<std::size_t>(kXmlAttrWidth)) value = value.substr(0, kXmlAttrWidth);
    while (!value.empty() && value.back() == ' ') value.remove_suffix(1);
    return value;
}

// Appends the quoted attribute text of value under the current state.
void AppendAttrText(std::string& out, std::string_view rawValue) {
    const std::string_view value = AttrValue(rawValue);
    const bool hasDouble = value.find('"') != std::string_view::npos;

    if (gXmlWriter.escaping) {
        // A value holding a double quote keeps the single quotes it always
        // had; a single quote inside them becomes a reference.
        const char quote = hasDouble ? '\'' : '"';
        out += quote;
        // Plain runs are appended whole; only the characters that need a
        // reference are looked at one by one.
        const bool numericRefs = !gXmlWriter.viewerEscaping;
        std::size_t run = 0;
        for (std::size_t i = 0; i < value.size(); ++i) {
            const char c = value[i];
            const unsigned char u = static_cast<unsigned char>(c);
            const bool control = (u < 32 || u > 127) && numericRefs;
            if (!control && c != '&' && c != '<' && c != '>' && c != '"' && !(c == '\'' && quote == '\'')) continue;
            out.append(value.data() + run, i - run);
            run = i + 1;
            if (c == '&') {
                const bool keep = numericRefs && StartsWithReference(value.substr(i));
                out += keep ? "&" : "&amp;";
            } else if (c == '<') {
                out += "&lt;";
            } else if (c == '>') {
                out += "&gt;";
            } else if (c == '"') {
                out += "&quot;";
            } else if (c == '\'') {
                out += "&#39;";
            } else {
                out += "&#";
                AppendInt(out, u);
                out += ';';
            }
        }
        out.append(value.data() + run, value.size() - run);
        out += quote;
        return;
    }
    const bool hasBoth = hasDouble && value.find('\'') != std::string_view::npos;
    if (hasBoth) {
        // Both quote characters: double quotes outside, the double quotes
        // inside as references, so the file stays readable.
        out += '"';
        for (char c : value) {
            if (c == '"')
                out += "&quot;";
            else
                out += c;
        }
        out += '"';
        return;
    }
    const char quote = hasDouble ? '\'' : '"';
    out += quote;
    out.append(value);
    out += quote;
}

}  // namespace

void XmlWriterReset() {
    gXmlWriter.level = 0;
    gXmlWriter.indentWidth = 2;
    gXmlWriter.indenting = true;
    gXmlWriter.quotedInts = true;
}

bool XmlSetEscaping(bool on) {
    bool previous = gXmlWriter.escaping;
    gXmlWriter.escaping = on;
    return previous;
}

void XmlIndent(FILE* file) {
    Out o(file);
    AppendIndent(o.text());
}

void XmlOpenElement(FILE* file, const char* name) {
    ++gXmlWriter.level;
    Out o(file);
    std::string& out = o.text();
    AppendIndent(out);
    out += '<';
    if (name) out += name;
}

void XmlCloseElement(FILE* file, const char* name) {
    Out o(file);
    std::string& out = o.text();
    AppendCloseElement(out, name);
    --gXmlWriter.level;
}

void XmlEndStartTag(FILE* file) {
    Out o(file);
    o.text() += ">\r\n";
}

void XmlCloseLeaf(FILE* file, const char* name) {
    Out o(file);
    std::string& out = o.text();
    out += '>';
    AppendCloseElement(out, name);
    --gXmlWriter.level;
}

void XmlCloseParent(FILE* file, const char* name) {
    Out o(file);
    std::string& out = o.text();
    AppendIndent(out);
    AppendCloseElement(out, name);
    --gXmlWriter.level;
}

void XmlFlagAttr(FILE* file, const char* name) {
    Out o(file);
    std::string& out = o.text();
    out += ' ';
    if (name) out += name;
}

void XmlIntAttr(FILE* file, const char* name, int value) {
    Out o(file);
    std::string& out = o.text();
    out += ' ';
    if (name) out += name;
    out += '=';
    if (gXmlWriter.quotedInts) out += '"';
    AppendInt(out, value);
    if (gXmlWriter.quotedInts) out += '"';
}

void XmlCharAttr(FILE* file, const char* name, char c) {
    const char text[2] = {c, '\0'};
    XmlStrAttr(file, name, text);
}

std::string XmlAttrText(const char* value) {
    std::string text;
    AppendAttrText(text, value ? std::string_view(value) : std::string_view());
    return text;
}

void XmlStrAttr(FILE* file, const char* name, std::string_view value) {
    Out o(file);
    std::string& out = o.text();
    out += ' ';
    if (name) out += name;
    out += '=';
    AppendAttrText(out, value);
}

void XmlStrAttr(FILE* file, const char* name, const char* value) {
    XmlStrAttr(file, name, value ? std::string_view(value) : std::string_view());
}

void XmlContentIndent(FILE* file, int n) {
    Out o(file);
    std::string& out = o.text();
    out += "\r\n";
    AppendIndent(out);
    if (n > 0) out.append(static_cast<std::size_t>(n), ' ');
}

namespace {

ssize_t AppendToText(void* cookie, const char* buf, size_t size) {
    static_cast<std::string*>(cookie)->append(buf, size);
    return static_cast<ssize_t>(size);
}

}  // namespace

struct XmlTextBuffer::Workspace {
    std::string text;
    bool inUse = false;
};

XmlTextBuffer::XmlTextBuffer() {
    thread_local Workspace workspace;
    if (!workspace.inUse) {
        workspace.inUse = true;
        workspace.text.clear();
        workspace_ = &workspace;
        text_ = &workspace.text;
    } else {
        text_ = &own_;
    }
    cookie_io_functions_t io{};
    io.write = AppendToText;
    file_ = fopencookie(text_, "w", io);
    if (file_ == nullptr) return;
    std::setvbuf(file_, nullptr, _IONBF, 0);
    previousFile_ = tDirect.file;
    previousText_ = tDirect.text;
    tDirect = {file_, text_};
}

XmlTextBuffer::~XmlTextBuffer() {
    if (file_) {
        tDirect = {previousFile_, previousText_};
        std::fclose(file_);
    }
    if (workspace_) workspace_->inUse = false;
}

std::string_view XmlTextBuffer::View() {
    if (file_) std::fflush(file_);
    return *text_;
}
