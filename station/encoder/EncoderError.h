#pragma once

#include <QString>
#include <stdexcept>

// A failure of the serial port or its settings, carrying the message the user sees.
class EncoderError : public std::runtime_error {
public:
    explicit EncoderError(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& message() const { return message_; }

private:
    QString message_;
};
