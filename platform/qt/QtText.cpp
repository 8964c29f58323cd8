/*
 * Converts text between Windows-1252 bytes and QString one character at a time, while file paths
 * take a separate route through UTF-8 and the file system's name encoding. ToQMessage uses both
 * routes, sending each marked path through ToQPath and the text between through the code page
 * table.
 */
#include "platform/qt/QtText.h"

#include "platform/core/CodePage.h"

#include <QFile>

namespace {

void AppendCodePageText(QString& out, std::string_view text) {
    // Without the cast to unsigned char, bytes from 0x80 up would be negative where char is
    // signed.
    for (char c : text) out += QChar(static_cast<char16_t>(Cp1252ToUnicode(static_cast<unsigned char>(c))));
}

}  // namespace

QString ToQString(std::string_view text) {
    QString out;
    out.reserve(static_cast<qsizetype>(text.size()));
    AppendCodePageText(out, text);
    return out;
}

QString ToQMessage(std::string_view text) {
    if (text.find_first_of(kPathMarks) == std::string_view::npos) return ToQString(text);
    QString out;
    out.reserve(static_cast<qsizetype>(text.size()));
    for (const TextPart& part : TextParts(text)) {
        if (part.isPath)
            out += ToQPath(std::string(part.bytes));
        else
            AppendCodePageText(out, part.bytes);
    }
    return out;
}

std::string FromQString(const QString& text) {
    std::string out;
    out.reserve(static_cast<std::size_t>(text.size()));
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        // A surrogate pair is two units but one character, so an emoji becomes a single "?" and
        // not two.
        if (ch.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            ++i;  // a character outside the basic plane: no byte for it
            out += '?';
            continue;
        }
        const int b = UnicodeToCp1252(ch.unicode());
        out += b < 0 ? '?' : static_cast<char>(b);
    }
    return out;
}

QString ToQPath(const std::string& path) { return QString::fromUtf8(PathAsShown(path)); }

std::string FromQPath(const QString& path) {
    const QByteArray bytes = QFile::encodeName(path);
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}
