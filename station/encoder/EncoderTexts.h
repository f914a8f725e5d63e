#pragma once

#include <QByteArray>
#include <QString>

// The station's texts about encoder answers.
class EncoderTexts {
public:
    // "TIRIS" for 0, "LEGIC" for 1 and 2, empty otherwise.
    static QString technologyName(int technology);
    // Technology name, a blank and major.minor.
    static QString versionText(int technology, int major, int minor);
    static QString projectCodeText(int code);
    static QString transponderCodeText(const QString& code);
    // "Hata: " + the status for an error status; a connection failure text for a failed link.
    static QString errorText(int status);
    // Why the link failed (status NoReply, BadReply or Busy).
    static QString linkFailureText(int status);
    // Shown when a reply is not a whole frame with a right check byte.
    static QString wrongReplyMessage(const QByteArray& received);
    // The bytes in hexadecimal, two digits each, separated by blanks: control bytes stay readable.
    static QString bytesAsHex(const QByteArray& bytes);
};
