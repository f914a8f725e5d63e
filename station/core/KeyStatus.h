#pragma once

#include "KeyWriteResult.h"

#include <QDateTime>
#include <QString>
#include <optional>

// The state of a key written for a room, as the station's own records tell it: the key's row in
// the key write log, the room's row in the key register and the clock. The lock is not asked: a
// superseded key still opens the door until the lock first sees a newer card.
class KeyStatus {
public:
    enum State {
        Active,        // the register's production number and not expired
        Superseded,    // an older production number: a newer original key was written since
        Expired,       // its checkout has passed
        WriteFailed,   // the slot write failed
        VerifyFailed,  // the key did not read back as written; it may be on the card, spoiled
        ResultUnknown, // the write's end was not recorded
        CutShort,      // its station stopped while writing it
    };

    static State stateOf(KeyWriteResult::Code result, int productionNumber,
                         std::optional<int> registerProductionNumber, const QDateTime& validUntil,
                         const QDateTime& now);
    // A state that comes from the write's result has the key write log's word for that result.
    static QString text(State state);
};
