#include "platform/qt/LimitedEdit.h"

#include <QLineEdit>
#include <QValidator>

namespace {

// The edit already holds the new text while it is checked, so the length of
// the text last taken is followed: only growing past the limit is refused.
class TypingLimit : public QValidator {
public:
    TypingLimit(QLineEdit* edit, int limit) : QValidator(edit), limit_(limit) {
        connect(edit, &QLineEdit::textChanged, this, [this](const QString& text) { taken_ = text.size(); });
    }
    State validate(QString& input, int&) const override {
        return input.size() > limit_ && input.size() > taken_ ? Invalid : Acceptable;
    }

private:
    int limit_;
    qsizetype taken_ = 0;
};

}  // namespace

QLineEdit* NewLimitedEdit(QWidget* parent, const char* name, int limit, int width) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    if (limit > 0) edit->setValidator(new TypingLimit(edit, limit));
    if (width > 0) edit->setFixedWidth(width);
    return edit;
}
