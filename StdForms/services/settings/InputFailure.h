#pragma once

#include <QString>
#include <stdexcept>

// A check of a window's input that did not pass: the message to show and the
// edit (by object name) that gets the focus; empty when none does.
class InputFailure : public std::runtime_error {
public:
    InputFailure(const QString& text, const QString& field = {})
        : std::runtime_error(text.toStdString()), m_text(text), m_field(field) {}

    const QString& text() const { return m_text; }
    const QString& field() const { return m_field; }

private:
    QString m_text;
    QString m_field;
};
