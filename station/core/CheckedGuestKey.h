#pragma once

#include "KeySlotRecord.h"

#include <QDateTime>
#include <QString>

// The writing window's fields after every check passed: numbers in range and a real checkout moment.
struct CheckedGuestKey {
    int slot = 0;
    QString roomText; // the room as typed (trimmed); the register and the log keep it as text
    int roomNumber = 0;
    int keyNumber = 0;
    int productionNumber = 0;
    QDateTime checkout; // as typed, minutes not yet rounded
    int options = 0;    // bit 0 = option 1 ... bit 4 = option 5

    bool isOriginal() const { return keyNumber == 1; }
    // Hour × 3 + minute div 20: the card keeps the checkout time in steps of 20 minutes.
    int checkoutTimeCode() const { return checkout.time().hour() * 3 + checkout.time().minute() / 20; }
    // The checkout time as the card will show it (minutes 00, 20 or 40).
    QTime keyTime() const { return QTime(checkoutTimeCode() / 3, (checkoutTimeCode() % 3) * 20); }

    // The guest room slot as it goes onto the card.
    KeySlotRecord slotRecord() const {
        KeySlotRecord record;
        record.kind = GuestRoomKind;
        record.roomNumber = roomNumber;
        record.keyNumber = keyNumber;
        record.productionNumber = productionNumber;
        record.checkoutDay = checkout.date().day();
        record.checkoutMonth = checkout.date().month();
        record.checkoutYear = checkout.date().year();
        record.checkoutTimeCode = checkoutTimeCode();
        record.options = options;
        return record;
    }
};
