#pragma once

#include <QByteArray>
#include <QString>

// Lines of the communication trace: "H>" before a request, "I>" before a reply, then the bytes as
// characters with the control bytes of the serial world written by name.
class EncoderTrace {
public:
    static QString requestLine(const QByteArray& bytes) { return line(QLatin1Char('H'), bytes); }
    static QString replyLine(const QByteArray& bytes) { return line(QLatin1Char('I'), bytes); }
    static QString line(QChar prefix, const QByteArray& bytes);
};
