/*
 * Prefills the guest key windows. Each method returns the box texts, options and mode the window
 * shows before the clerk edits them. The default options come from the settings. A lookup fills
 * its boxes from a record read off the card.
 */
#include "GuestKeyPreparation.h"

#include "EncoderStatus.h"
#include "SettingsReader.h"
#include "SlotCodec.h"

// Option n is on only when "Varsayilan Opsiyon n" under "Anahtar Opsiyonlari" reads exactly "1". A
// missing key reads "0", which is off.
GuestKeyPreparation::Options GuestKeyPreparation::defaultOptions(SettingsReader& settings) {
    Options options{};
    for (int n = 1; n <= int(options.size()); ++n)
        options[n - 1] = settings.readSetting(QStringLiteral("Anahtar Opsiyonlari"),
                                              QStringLiteral("Varsayilan Opsiyon %1").arg(n),
                                              QStringLiteral("0")) == QStringLiteral("1");
    return options;
}

// An original key is always number 1 with checkout at 12:00. The card's room is kept as text in
// roomReadFromSlot.
GuestKeyWritePreparation GuestKeyPreparation::originalKey(int slot, const KeySlotRecord& record,
                                                          const Options& options) {
    GuestKeyWritePreparation p;
    p.copyMode = false;
    p.caption = QStringLiteral("Misafir anahtarı kayıt (Asıl)");
    p.slot = slot;
    p.roomReadFromSlot = QString::number(record.roomNumber);
    p.keyNumberText = QStringLiteral("1");
    p.productionNumberText = QStringLiteral("0");
    p.hourText = QStringLiteral("12");
    p.minuteText = QStringLiteral("00");
    p.options = options;
    return p;
}

// A copy leaves the key number for the clerk, who must enter 2 or more, and defaults checkout to
// 13:00.
GuestKeyWritePreparation GuestKeyPreparation::copyKey(int slot, const Options& options) {
    GuestKeyWritePreparation p;
    p.copyMode = true;
    p.caption = QStringLiteral("Misafir anahtarı kayıt (Kopya)");
    p.slot = slot;
    p.productionNumberText = QStringLiteral("0");
    p.hourText = QStringLiteral("13");
    p.minuteText = QStringLiteral("00");
    p.options = options;
    return p;
}

// An empty slot gets only the defaults. Otherwise the boxes show the card's values, with the time
// code split back into an hour and a minute.
GuestKeyLookupPreparation GuestKeyPreparation::lookup(int slot, int status, const KeySlotRecord& record) {
    GuestKeyLookupPreparation p;
    p.slot = slot;
    if (status == EncoderStatus::EmptySlot) {
        p.productionNumberText = QStringLiteral("0");
        p.hourText = QStringLiteral("12");
        p.minuteText = QStringLiteral("00");
        return p;
    }
    p.roomText = QString::number(record.roomNumber);
    p.keyNumberText = QString::number(record.keyNumber);
    p.productionNumberText = QString::number(record.productionNumber);
    p.dayText = QString::number(record.checkoutDay);
    p.monthText = QString::number(record.checkoutMonth);
    p.hourText = QString::number(SlotCodec::hourOf(record.checkoutTimeCode));
    p.minuteText = QString::number(SlotCodec::minuteOf(record.checkoutTimeCode));
    Options options{};
    // Bit n-1 of the card's options ticks option n, the reverse of the checks' bit mask.
    for (int n = 1; n <= int(options.size()); ++n)
        options[n - 1] = (record.options >> (n - 1)) & 1;
    p.options = options;
    // A find runs only when the card holds a room other than 0.
    p.runFind = record.roomNumber != 0;
    return p;
}
