/*
 * Upper-cases what the user types using Turkish rules and puts the cursor back where it was.
 * setText does not emit textEdited, so the handler does not run again.
 */
#include "UpperCaseEdit.h"

#include <QLocale>

UpperCaseEdit::UpperCaseEdit(QWidget* parent) : QLineEdit(parent) {
    connect(this, &QLineEdit::textEdited, this, [this](const QString& text) {
        const QString upper = QLocale(QLocale::Turkish, QLocale::Turkey).toUpper(text);
        if (upper == text)
            return;
        const int cursor = cursorPosition();
        setText(upper);
        setCursorPosition(cursor);
    });
}
