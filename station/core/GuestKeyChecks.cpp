/*
 * Turns the texts of the key writing form into a CheckedGuestKey, or returns the message of the
 * first check that fails. Each check reads one field, so the order of the checks is the order of
 * the messages. The option ticks become a bit mask only after every check has passed.
 */
#include "GuestKeyChecks.h"

#include <optional>
#include <stdexcept>

namespace {

// Surrounding spaces are allowed; empty text or letters give no value.
std::optional<int> integerOf(const QString& text) {
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

// No value fails the range, whatever the bounds.
bool inRange(const std::optional<int>& value, int low, int high) {
    return value && *value >= low && *value <= high;
}

// Share stays (ODA = 0) may only get an original key for the hotel's special numbers.
bool isSpecialRoom(const QString& room) {
    // "91", "915" and "999" count as special; "9" and "199" do not.
    return room.startsWith(QLatin1String("91")) || room == "999";
}

// Option i sets bit i: ticks on options 1 and 3 give 0b101, which is 5.
int optionBits(const GuestKeyForm& form) {
    int bits = 0;
    for (int i = 0; i < KeySlotRecord::OptionCount; ++i)
        if (form.options[i])
            bits |= 1 << i;
    return bits;
}

} // namespace

std::variant<CheckedGuestKey, QString> GuestKeyChecks::check(const GuestKeyForm& form) {
    CheckedGuestKey key;
    const auto slot = integerOf(form.slotText);
    if (!slot)
        throw std::invalid_argument(
            QStringLiteral("'%1' geçerli bir tamsayı değeri değil").arg(form.slotText).toStdString());
    // The slot is not range-checked here.
    key.slot = *slot;

    key.roomText = form.roomText.trimmed();
    const auto room = integerOf(key.roomText);
    if (!inRange(room, 0, MaxRoomNumber))
        return QStringLiteral("Oda no hatalı!");
    key.roomNumber = *room;

    const auto keyNumber = integerOf(form.keyNumberText);
    // Only the upper bound is checked here. The copy and original checks below reject anything
    // under 1, so a key that passes is 1 to 63.
    if (!keyNumber || *keyNumber > MaxKeyNumber)
        return QStringLiteral("Anahtar no hatalı!");
    key.keyNumber = *keyNumber;
    if (form.copyMode && key.keyNumber < 2)
        return QStringLiteral("Kopya anahtar için anahtar no hatalı!");
    // A share stay is refused before the key-number check, so its message shows even when the key
    // number is wrong too.
    if (!form.copyMode && form.roomHolderFlag == 0 && !isSpecialRoom(key.roomText))
        return QStringLiteral("Share Odaya Ana Anahtar kayıt edilemez.");
    if (!form.copyMode && key.keyNumber != 1)
        return QStringLiteral("Asıl anahtar için anahtar no 1 olmalı!");

    const auto production = integerOf(form.productionNumberText);
    if (!inRange(production, 0, MaxProductionNumber))
        return QStringLiteral("Üretim no hatalı!");
    key.productionNumber = *production;

    const auto day = integerOf(form.dayText);
    if (!inRange(day, 1, 31))
        return QStringLiteral("Ayrılış tarihi günü hatalı!");
    const auto month = integerOf(form.monthText);
    if (!inRange(month, 1, 12))
        return QStringLiteral("Ayrılış tarihi ayı hatalı!");
    const auto year = integerOf(form.yearText);
    if (!inRange(year, 2006, MaxYear))
        return QStringLiteral("Ayrılış tarihi yılı hatalı!");
    const auto hour = integerOf(form.hourText);
    if (!hour || *hour >= 24)
        return QStringLiteral("Ayrılış tarihi saati hatalı!");
    const auto minute = integerOf(form.minuteText);
    if (!minute || *minute >= 60)
        return QStringLiteral("Ayrılış tarihi dakikası hatalı!");
    // Each part can be in range while the date is not: 31 with month 2 passes the day and month
    // checks but fails here.
    const QDate date(*year, *month, *day);
    const QTime time(*hour, *minute);
    if (!date.isValid() || !time.isValid())
        return QStringLiteral("Ayrılış tarihi veya saati hatalı!");
    key.checkout = QDateTime(date, time);

    if (!form.guestKey)
        return QStringLiteral("Misafir Secilmedi !");
    key.options = optionBits(form);
    return key;
}
