#pragma once

#include <QString>
#include <stdexcept>

// A check of a window's input that did not pass: the message to show and the
// edit (by object name) that gets the focus; empty when none does.
class InputFailure : public std::runtime_error {
public:
    InputFailure(const QString& text, const QString& field = {})
        : std::runtime_error(text.toStdString()), text_(text), field_(field) {}

    const QString& text() const { return text_; }
    const QString& field() const { return field_; }

private:
    QString text_;
    QString field_;
};
