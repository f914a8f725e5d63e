/*
 * After a key is written, verify reads the same slot back through the link. On a good read it
 * compares the result field by field with what was written; an empty slot counts as one
 * difference. failureText then chooses the clerk's message in a fixed order: card lifted, then
 * field differences, then link failure, then the bare error number.
 */
#include "SlotVerification.h"

#include "EncoderLink.h"
#include "EncoderStatus.h"
#include "EncoderTexts.h"
#include "SlotCodec.h"
#include "SlotLineText.h"

namespace {

const QString LayAgain = QStringLiteral("Kartı varnixe yeniden koyup anahtarı tekrar yazın.");

// Day and month are padded to two digits, so day 5 and month 6 give "05.06." followed by the year.
QString dateText(const KeySlotRecord& record) {
    return QStringLiteral("%1.%2.%3")
        .arg(record.checkoutDay, 2, 10, QLatin1Char('0'))
        .arg(record.checkoutMonth, 2, 10, QLatin1Char('0'))
        .arg(record.checkoutYear);
}

QString difference(const QString& field, const QString& written, const QString& read) {
    return QStringLiteral("%1: yazılan %2, okunan %3").arg(field, written, read);
}

} // namespace

bool SlotVerification::Result::passed() const {
    // Both conditions are needed: a Success read with differing fields fails, and so does a failed
    // read that has no differences, such as no reply.
    return status == EncoderStatus::Success && differences.isEmpty();
}

bool SlotVerification::Result::cardLifted() const {
    return status == EncoderStatus::NoTransponder;
}

SlotVerification::Result SlotVerification::verify(EncoderLink& link, int slot, const KeySlotRecord& written) {
    Result result;
    KeySlotRecord read;
    result.status = link.ReadSlot(slot, read);
    // Other statuses leave differences empty, and failureText then explains the failure by its
    // status.
    if (result.status == EncoderStatus::Success)
        result.differences = differences(slot, written, read);
    else if (result.status == EncoderStatus::EmptySlot)
        result.differences << QStringLiteral("Sayfa boş: yazılan anahtar kartta yok");
    return result;
}

QStringList SlotVerification::differences(int slot, const KeySlotRecord& written, const KeySlotRecord& read) {
    QStringList lines;
    auto number = [&](const char* field, int wrote, int got) {
        if (wrote != got)
            lines << difference(QString::fromUtf8(field), QString::number(wrote), QString::number(got));
    };
    number("Oda No", written.roomNumber, read.roomNumber);
    // The key may come back alone or with the address bits: key 5 written in slot 2 is accepted as
    // 5 or as 0x45 (69).
    if (read.keyNumber != written.keyNumber &&
        read.keyNumber != SlotCodec::slotAddress(slot) + written.keyNumber)
        number("Anahtar No", written.keyNumber, read.keyNumber);
    number("Üretim No", written.productionNumber, read.productionNumber);
    // Comparing the date as text covers day, month and year at once and gives a single line.
    if (dateText(written) != dateText(read))
        lines << difference(QStringLiteral("Ayrılış Tarihi"), dateText(written), dateText(read));
    if (written.checkoutTimeCode != read.checkoutTimeCode)
        lines << difference(QStringLiteral("Ayrılış Saati"),
                            SlotLineText::checkoutTime(written.checkoutTimeCode),
                            SlotLineText::checkoutTime(read.checkoutTimeCode));
    if (written.options != read.options)
        lines << difference(QStringLiteral("Opsiyonlar"), SlotLineText::optionList(written.options),
                            SlotLineText::optionList(read.options));
    return lines;
}

QString SlotVerification::failureText(const Result& result) {
    // Checked first; for NoTransponder, verify leaves differences empty anyway.
    if (result.cardLifted())
        return QStringLiteral("Yazılan anahtar geri okunamadı: kart varnixin üzerinde değil. ") + LayAgain;
    if (!result.differences.isEmpty())
        return QStringLiteral("Karttan geri okunan anahtar yazılandan farklı:\n") +
               result.differences.join(QLatin1Char('\n')) + QLatin1Char('\n') + LayAgain;
    if (EncoderStatus::isLinkFailure(result.status))
        return QStringLiteral("Yazılan anahtar geri okunamadı. ") +
               EncoderTexts::linkFailureText(result.status);
    // Any remaining status with no differences is reported by its number.
    return QStringLiteral("Yazılan anahtar geri okunamadı. Hata No") + QString::number(result.status);
}
