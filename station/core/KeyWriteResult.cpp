/*
 * Converts write results to and from the SONUC column and to the words the windows show.
 */
#include "KeyWriteResult.h"

QVariant KeyWriteResult::columnValue(Code code) {
    // Unknown is stored as null and every other code as its number; VerifyFailed, for example, is
    // stored as 4.
    return code == Unknown ? QVariant() : QVariant(int(code));
}

KeyWriteResult::Code KeyWriteResult::fromColumn(const QVariant& value) {
    bool ok = false;
    const int number = value.toInt(&ok);
    // A null value or one that is not a number reads as unknown.
    if (value.isNull() || !ok)
        return Unknown;
    switch (number) {
    case Written:
    case SlotWriteFailed:
    case WrittenAndVerified:
    case VerifyFailed:
    case UnderWay:
    case CutShort:
        return Code(number);
    // Numbers outside 1 to 6, such as 0 or 7, read as unknown.
    default:
        return Unknown;
    }
}

QString KeyWriteResult::text(Code code) {
    switch (code) {
    case Written:
        return QStringLiteral("Yazıldı");
    case SlotWriteFailed:
        return QStringLiteral("Yazılamadı");
    case WrittenAndVerified:
        return QStringLiteral("Yazıldı ve doğrulandı");
    case VerifyFailed:
        return QStringLiteral("Doğrulanamadı");
    case UnderWay:
        return QStringLiteral("Sonucu bilinmiyor");
    case CutShort:
        return QStringLiteral("Yarıda kesildi");
    case Unknown:
        break;
    }
    return {};
}

bool KeyWriteResult::countsGoBack(Code code) {
    // Only these two codes give counts back. UnderWay and CutShort keep what the recording added.
    return code == SlotWriteFailed || code == VerifyFailed;
}
