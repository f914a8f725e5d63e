#include "Windows1254.h"

namespace {

// Characters 0x80-0x9F of code page 1254; 0 marks the five unassigned codes (kept as U+FFFD).
constexpr char16_t kHighControls[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                        0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0,      0,
                                        0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                        0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0,      0x0178};

char16_t windows1254Char(unsigned char byte) {
    if (byte < 0x80)
        return byte;
    if (byte < 0xA0) {
        const char16_t c = kHighControls[byte - 0x80];
        return c ? c : char16_t(0xFFFD);
    }
    // 0xA0-0xFF equal Latin-1 apart from the six Turkish letters.
    switch (byte) {
    case 0xD0:
        return 0x011E; // Ğ
    case 0xDD:
        return 0x0130; // İ
    case 0xDE:
        return 0x015E; // Ş
    case 0xF0:
        return 0x011F; // ğ
    case 0xFD:
        return 0x0131; // ı
    case 0xFE:
        return 0x015F; // ş
    default:
        return byte;
    }
}

} // namespace

QString decodeWindows1254(const QByteArray& bytes) {
    QString text;
    text.reserve(bytes.size());
    for (const char byte : bytes)
        text.append(QChar(windows1254Char(static_cast<unsigned char>(byte))));
    return text;
}
