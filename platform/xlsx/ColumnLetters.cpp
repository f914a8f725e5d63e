/*
 * Maps a 1-based column number to one or two letters, clamping below 1 to A and from 702 up to ZZ.
 */
#include "ColumnLetters.h"

QString ColumnLetters(int n) {
    if (n <= 1)
        return QStringLiteral("A");
    if (n >= 702)
        return QStringLiteral("ZZ");
    const auto letter = [](int index) { return QChar(u'A' + index); };
    if (n <= 26)
        return letter(n - 1);
    return QString(letter((n - 1) / 26 - 1)) + letter((n - 1) % 26);
}
