/*
 * Builds the one-line text the station shows for a key slot. line chooses by read status: success
 * shows the record by its kind, an empty slot shows the kind line of an empty record, and each
 * failure status gets a fixed text or its number. kindLine and stayTail format the record itself.
 * checkoutTime and optionList are also used by the read-back comparison.
 */
#include "SlotLineText.h"

#include "EncoderStatus.h"
#include "SlotCodec.h"

#include <QStringList>

QString SlotLineText::line(int status, const KeySlotRecord& record) {
    switch (status) {
    case EncoderStatus::Success:
        return kindLine(record);
    case EncoderStatus::EmptySlot:
        // Goes through kindLine with emptySlot, so an empty read shows the same "---" as a record
        // whose kind is empty.
        return kindLine(SlotCodec::emptySlot());
    case EncoderStatus::NoTransponder:
        return QStringLiteral("  Okunamayan Anahtar");
    case EncoderStatus::NoReply:
        return QStringLiteral("   ??? Bağlantı Yok");
    case EncoderStatus::BadReply:
        return QStringLiteral("   ??? Hatalı Cevap");
    case EncoderStatus::Busy:
        return QStringLiteral("   ??? Varnix Meşgul");
    default:
        return QStringLiteral("   ??? Hata No: ") + QString::number(status);
    }
}

QString SlotLineText::kindLine(const KeySlotRecord& record) {
    switch (record.kind) {
    case EmptySlotKind:
        return QStringLiteral("   ---");
    case StaffKind:
        return QStringLiteral("Personel no. ") + QString::number(record.keyNumber);
    case GuestRoomKind:
        return QStringLiteral("Misafir odası ") + stayTail(record);
    case MaintenanceRoomKind:
        return QStringLiteral("Bakım odası ") + QString::number(record.roomNumber);
    case VipRoomKind:
        return QStringLiteral("VIP odası ") + stayTail(record);
    case VisitorKind:
        return QStringLiteral("Ziyaretçi anahtarı");
    default:
        return QStringLiteral("   ???");
    }
}

QString SlotLineText::stayTail(const KeySlotRecord& record) {
    // Room 101, key 2, day 5, month 6, time code 41 and production 3 give "101/2  Ayrılış Tarihi:
    // 5/6 13:40 Ür. No: 3". The year is not shown.
    return QString::number(record.roomNumber) + QLatin1Char('/') + QString::number(record.keyNumber) +
           QStringLiteral("  Ayrılış Tarihi: ") + QString::number(record.checkoutDay) + QLatin1Char('/') +
           QString::number(record.checkoutMonth) + QLatin1Char(' ') + checkoutTime(record.checkoutTimeCode) +
           QStringLiteral(" Ür. No: ") + QString::number(record.productionNumber);
}

QString SlotLineText::checkoutTime(int timeCode) {
    // The hour is not padded but the minutes are: code 21 gives "7:00".
    return QString::number(SlotCodec::hourOf(timeCode)) + QLatin1Char(':') +
           QStringLiteral("%1").arg(SlotCodec::minuteOf(timeCode), 2, 10, QLatin1Char('0'));
}

QString SlotLineText::optionList(int options) {
    QStringList numbers;
    // Bit option−1 stands for option number option, so mask 0b101 gives "1,3". Bits above
    // OptionCount are ignored.
    for (int option = 1; option <= KeySlotRecord::OptionCount; ++option)
        if (options & (1 << (option - 1)))
            numbers << QString::number(option);
    return numbers.isEmpty() ? QStringLiteral("yok") : numbers.join(QLatin1Char(','));
}
