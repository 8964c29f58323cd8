/*
 * Rebuilds a text control's content from parsed paragraphs and runs, through a cursor on its
 * document.
 */
#include "platform/qt/RtfView.h"

#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextEdit>

#include "platform/qt/QtText.h"

namespace platform {

void ShowRtfDocument(QTextEdit* edit, const RtfDocument& document) {
    edit->clear();
    QTextCursor cursor(edit->document());
    const QFont base = edit->font();
    bool first = true;
    for (const RtfParagraph& paragraph : document.paragraphs) {
        // A cleared document already holds one empty block, so three paragraphs need only two
        // breaks.
        if (!first) cursor.insertBlock();
        first = false;
        for (const RtfRun& run : paragraph.runs) {
            QTextCharFormat format;
            format.setFontFamilies({base.family()});
            format.setFontWeight(run.bold ? QFont::Bold : QFont::Normal);
            format.setFontItalic(run.italic);
            format.setFontUnderline(run.underline);
            // Dividing by 2.0 keeps half sizes: 21 gives 10.5 points, not 10.
            format.setFontPointSize(run.halfPoints / 2.0);
            QString text = ToQString(run.text);
            // A plain line feed would make insertText start a new block and split the paragraph.
            text.replace(QChar('\n'), QChar::LineSeparator);
            cursor.insertText(text, format);
        }
    }
    edit->moveCursor(QTextCursor::Start);
}

}  // namespace platform
