#pragma once

#include "SqlDateTimeValue.h"

#include <QDateTime>
#include <QSqlRecord>
#include <QVariant>
#include <optional>

// What a room's register row held when the writing window derived its key from it: the production
// number and checkout of the room's current original key, or no row. A key is recorded only while
// the register still holds this, so no key is derived from a row another station has changed since.
struct KeyRegisterState {
    bool exists = false;
    int productionNumber = 0;
    QDateTime checkout; // invalid when the row has none

    // From a row with URETIMNO and COUTTARIH, or no row.
    static KeyRegisterState of(const std::optional<QSqlRecord>& row) {
        KeyRegisterState state;
        if (!row)
            return state;
        state.exists = true;
        state.productionNumber = row->value(QStringLiteral("URETIMNO")).toInt();
        const QVariant checkout = row->value(QStringLiteral("COUTTARIH"));
        if (!checkout.isNull())
            state.checkout = SqlDateTimeValue::fromVariant(checkout);
        return state;
    }

    // Date-time columns come back without a time zone on one engine and with one on the other: the
    // wall-clock time is compared.
    bool operator==(const KeyRegisterState& other) const {
        return exists == other.exists && productionNumber == other.productionNumber &&
               checkout.isValid() == other.checkout.isValid() &&
               (!checkout.isValid() ||
                (checkout.date() == other.checkout.date() && checkout.time() == other.checkout.time()));
    }
};
