#pragma once
// A guest room key as the encoder stores it in a slot. What a test does not name is key 1 of
// production 3, leaving on 15/7/2031 at 13:40, without options.
#include "KeySlotRecord.h"

#include <QDate>

inline KeySlotRecord guestKeySlot(int room, int key = 1, int production = 3,
                                  QDate departure = QDate(2031, 7, 15), int timeCode = 41, int options = 0) {
    return {GuestRoomKind,    room,     key,    production, departure.day(), departure.month(),
            departure.year(), timeCode, options};
}
