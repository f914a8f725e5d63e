#pragma once

#include <QtGlobal>

// What a key slot holds, in the kinds the station shows.
enum SlotKind : qint32 {
    EmptySlotKind = 1,
    StaffKind = 2,
    GuestRoomKind = 3,
    MaintenanceRoomKind = 4,
    VipRoomKind = 5,
    VisitorKind = 6,
};

// One decoded key slot. The kind is not carried on the wire: a read sets it.
struct KeySlotRecord {
    // The options a key carries, one bit each; the windows show a box for each.
    static constexpr int OptionCount = 5;

    qint32 kind = 0;
    qint32 roomNumber = 0;
    qint32 keyNumber = 0;
    qint32 productionNumber = 0;
    qint32 checkoutDay = 0;
    qint32 checkoutMonth = 0;
    qint32 checkoutYear = 0;
    // hour × 3 + minute div 20
    qint32 checkoutTimeCode = 0;
    // bit 0 = option 1 … bit 4 = option 5
    qint32 options = 0;

    bool operator==(const KeySlotRecord&) const = default;
};
