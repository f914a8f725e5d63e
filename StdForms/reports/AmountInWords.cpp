/*
 * Spells numbers in Turkish words one three-digit group at a time, largest group first, and builds
 * an amount's lira and kuruş words from two such numbers.
 */
#include "AmountInWords.h"

#include <cmath>

namespace {

const char* const kOnes[] = {"", "Bir", "İki", "Üç", "Dört", "Beş", "Altı", "Yedi", "Sekiz", "Dokuz"};
const char* const kTens[] = {"",     "On",     "Yirmi",  "Otuz",   "Kırk",
                             "Elli", "Altmış", "Yetmiş", "Seksen", "Doksan"};
const char* const kGroups[] = {"", "Bin", "Milyon", "Milyar", "Trilyon"};

// 1 to 999; "Yüz" alone for a hundred, never "BirYüz".
QString Hundreds(int number) {
    QString words;
    const int hundreds = number / 100;
    if (hundreds > 1)
        words += QString::fromUtf8(kOnes[hundreds]);
    if (hundreds > 0)
        words += QStringLiteral("Yüz");
    words += QString::fromUtf8(kTens[number / 10 % 10]);
    words += QString::fromUtf8(kOnes[number % 10]);
    return words;
}

} // namespace

QString NumberInWords(qint64 number) {
    if (number <= 0 || number >= 1000000000000000LL)
        return QString();
    QString words;
    for (int group = 4; group >= 0; --group) {
        // The half added before the cast makes sure pow's floating result becomes the exact power
        // of 1000 when it is truncated.
        const qint64 scale = qint64(std::pow(1000.0, group) + 0.5);
        const int part = int(number / scale % 1000);
        if (part == 0)
            continue;
        // "Bin", not "BirBin"; but "BirMilyon".
        if (!(group == 1 && part == 1))
            words += Hundreds(part);
        words += QString::fromUtf8(kGroups[group]);
    }
    return words;
}

QString AmountInWords(double amount) {
    if (!std::isfinite(amount))
        return QStringLiteral("TL-KR");
    double lira = std::floor(amount);
    // Example: 1.999 gives 1 lira and llround(99.9) = 100 kuruş, which the next step turns into 2
    // lira and 0 kuruş, so "İkiTL-KR".
    qint64 kurus = qint64(std::llround((amount - lira) * 100));
    if (kurus >= 100) {
        lira += 1;
        kurus -= 100;
    }
    const qint64 whole = std::fabs(lira) < 1e15 ? qint64(lira) : 0;
    // A negative amount gets no kuruş words, and its lira are below zero, so NumberInWords gives
    // nothing for them either.
    return NumberInWords(whole) + QStringLiteral("TL-") + NumberInWords(amount < 0 ? 0 : kurus) +
           QStringLiteral("KR");
}
