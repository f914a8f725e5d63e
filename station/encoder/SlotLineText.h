#pragma once

#include "KeySlotRecord.h"

#include <QString>

// The one-line text of a key slot as the station lists it.
class SlotLineText {
public:
    // Line for a slot read with the given status into the record.
    static QString line(int status, const KeySlotRecord& record);
    // Line for the record's kind.
    static QString kindLine(const KeySlotRecord& record);
    // room/key, checkout day/month and time, production number.
    static QString stayTail(const KeySlotRecord& record);
    // "13:40" from a checkout time code; minutes always with two digits.
    static QString checkoutTime(int timeCode);
    // "1,3" from an option mask, "yok" for none.
    static QString optionList(int options);
};
