#pragma once

#include <QDate>

class SqlConnection;

// The demo hotel: 40 rooms on four floors, in-house stays (some rooms shared,
// share codes "S" and "SS"), reservations (one room with two, the earliest
// counting), guests with Turkish names, and a key register with its log
// (room 102's production number at 63, so its next original key wraps to 0).
// Dates are laid around `today`.
class HotelDemoData {
public:
    static void load(SqlConnection& connection, const QDate& today);
};
