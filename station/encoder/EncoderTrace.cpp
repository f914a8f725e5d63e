/*
 * Renders a byte sequence as one trace line, writing common ASCII control bytes by name and every
 * other byte as the Latin-1 character with the same code.
 */
#include "EncoderTrace.h"

namespace {
const char* byteName(unsigned char byte) {
    switch (byte) {
    case 0x15:
        return "<NAK>";
    case 0x06:
        return "<ACK>";
    case 0x05:
        return "<ENQ>";
    case 0x02:
        return "<STX>";
    case 0x03:
        return "<ETX>";
    case 0x0D:
        return "<CR>";
    case 0x0A:
        return "<LF>";
    case 0x17:
        return "<ETB>";
    case 0x04:
        return "<EOT>";
    case 0x01:
        return "<SOH>";
    case 0x09:
        return "<HT>";
    default:
        // A null result tells line() to show the byte as a character.
        return nullptr;
    }
}
} // namespace

QString EncoderTrace::line(QChar prefix, const QByteArray& bytes) {
    QString text(prefix);
    text += QLatin1Char('>');
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        // Example: prefix H and bytes 02 41 03 give "H><STX>A<ETX>".
        if (const char* name = byteName(byte))
            text += QLatin1String(name);
        else
            text += QChar(byte);
    }
    return text;
}
