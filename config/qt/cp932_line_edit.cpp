/*
 * Limits a line edit to a CP932 byte budget by cutting its text after each change and optionally
 * showing the byte count.
 */
#include "config/qt/cp932_line_edit.h"

#include <QLabel>
#include <QLineEdit>
#include <QObject>
#include <string>

#include "config/cp932_limit.h"

namespace tav::qt {
namespace {

void ShowCount(QLabel* counter, const std::string& text, std::size_t maxBytes) {
    if (counter == nullptr) return;
    // The count is in CP932 bytes, not characters; for example, five bytes used of twenty shows
    // "5/20".
    counter->setText(QStringLiteral("%1/%2").arg(Cp932Length(text)).arg(maxBytes));
}

}  // namespace

void LimitCp932Bytes(QLineEdit* edit, std::size_t maxBytes, QLabel* counter) {
    // When the text is cut, setText emits textChanged again. That second pass fits already and
    // only updates the counter.
    auto apply = [edit, maxBytes, counter](const QString& typed) {
        std::string text = typed.toStdString();
        std::string_view fit = Cp932Prefix(text, maxBytes);
        if (fit.size() < text.size()) {
            const int cursor = edit->cursorPosition();
            const QString cut = QString::fromUtf8(fit.data(), static_cast<qsizetype>(fit.size()));
            edit->setText(cut);
            // The cursor is clamped to the shorter text. For example, a cursor at 12 in text cut
            // to 10 characters moves to 10.
            edit->setCursorPosition(std::min(cursor, static_cast<int>(cut.size())));
            text.assign(fit);
        }
        ShowCount(counter, text, maxBytes);
    };
    QObject::connect(edit, &QLineEdit::textChanged, edit, apply);
    // Applied once up front to trim any preset text and show the starting count.
    apply(edit->text());
}

}  // namespace tav::qt
