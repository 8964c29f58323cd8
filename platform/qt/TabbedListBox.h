// A list whose items are lines of tab-separated columns, laid out at the tab
// stops of a header control above it, and that header control.
//
// An item's text stays exactly the line it was given (for example "12\tSmith,
// John\tJR\t..."); only the painting splits it into columns. The stops come
// from the header's section widths (UpdateFromHeader) and follow the user's
// resizing of a section once the header is attached. Other windows accept the
// list's items dropped on them: a drag carries the lines as plain text and
// under kMimeType, and its source is the list itself (a TRzTabbedListBox).
#pragma once

#include <QHeaderView>
#include <QKeySequence>
#include <QListWidget>
#include <QString>
#include <functional>
#include <string>
#include <vector>

class QStandardItemModel;

// A stand-alone horizontal header: one resizable section per column; a
// click on a section emits sectionClicked(index) unless the header is flat.
// Above a list (TRzTabbedListBox::AttachHeader) Ctrl+1 ... Ctrl+9 in the list
// click the first nine sections (a sort by that column), and each section's
// tooltip names its key.
class THeaderControl : public QHeaderView {
    Q_OBJECT
public:
    explicit THeaderControl(QWidget* parent = nullptr);

    // Appends a section with its caption and width in pixels.
    void AddSection(const QString& caption, int width);
    int SectionCount() const;
    QString SectionText(int index) const;
    // A flat header only resizes its sections; its clicks mean nothing.
    void SetFlat(bool flat);
    // The key that clicks section index from the list below, while the
    // header is not flat and its clicks are taken; empty when it has none.
    QKeySequence SectionKey(int index) const;
    // The tooltip of section index, "<caption> (click, or Ctrl+<n> in the
    // list)", while the section has a key; else none.
    QString SectionToolTip(int index) const;

protected:
    bool viewportEvent(QEvent* event) override;

private:
    friend class TRzTabbedListBox;
    bool keysInList_ = false;
    QStandardItemModel* model_;
};

class TRzTabbedListBox : public QListWidget {
    Q_OBJECT
public:
    // The pixels a column keeps beside its text, half on either side.
    static constexpr int kColumnTextRoom = 6;
    // MIME type of dragged items: the item lines, separated by line feeds,
    // in Windows-1252 bytes.
    static constexpr const char* kMimeType = "application/x-moxtn-tabbed-items";

    explicit TRzTabbedListBox(QWidget* parent = nullptr);

    // Stops in pixels from the left of an item, ascending.
    void SetTabStops(std::vector<int> stops);
    const std::vector<int>& TabStops() const { return stops_; }
    // Stops at the right end of every section of the header but the last.
    void UpdateFromHeader(const QHeaderView* header);
    // Takes the stops from the header now and again whenever one of its
    // sections is resized. The keys of a header control's sections
    // (THeaderControl::SectionKey) click them from the list.
    void AttachHeader(QHeaderView* header);

    // Items as Windows-1252 lines.
    void AddLine(const std::string& line);
    std::string Line(int index) const;
    // Replaces the text of one item in place.
    void SetLine(int index, const std::string& line);
    // The highlighted item, or -1.
    int ItemIndex() const;
    // Highlights an item; -1 clears the highlight.
    void SetItemIndex(int index);
    // Takes the item under the cursor as the highlighted one when none is
    // selected: a list that gets the focus shows its first item as current
    // without selecting it, and OK or Enter then means that item.
    void SelectCurrent();

    // Runs refill, which fills the list anew with the same lines in another
    // order (a sort), and puts the cursor back on the line it stood on,
    // selected; with no line current before, the first line becomes current
    // and selected (platform::KeepCurrentRow). A list keeps a current line
    // through a sort, so End, Enter and the buttons mean the line the user
    // sees marked.
    void KeepCurrentLine(const std::function<void()>& refill);

    // Lets the user drag items out of the list (copy only).
    void SetDragSource(bool on);

    // One column of an item as painted: its text, its left edge and its
    // width (-1: up to the right edge of the item).
    struct Column {
        QString text;
        int left = 0;
        int width = -1;
    };
    // Column i starts at stop i-1 (the first at 0) and ends at stop i; the
    // column that starts at the last stop takes the rest of the line, its
    // further tab-separated parts joined by a blank.
    static std::vector<Column> LayoutColumns(const QString& text, const std::vector<int>& stops);

signals:
    // Enter or Return pressed in the list; the current item is selected
    // first. A list whose signal has no receiver passes Enter on instead.
    void enterPressed();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QList<QListWidgetItem*>& items) const override;

private:
    std::vector<int> stops_;
};
