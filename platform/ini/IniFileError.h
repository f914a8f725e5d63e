#pragma once

#include <QString>
#include <stdexcept>

// A settings file that could not be read or written; the text is shown to the user.
class IniFileError : public std::runtime_error {
public:
    explicit IniFileError(const QString& text) : std::runtime_error(text.toStdString()), text_(text) {}
    const QString& text() const { return text_; }

private:
    QString text_;
};
