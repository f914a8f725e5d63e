#pragma once

#include "CheckedGuestKey.h"
#include "KeyRegisterState.h"

#include <QString>
#include <optional>

// One key on its way into the database: what the writing found out before the recording, then what
// the recording did, so that a failed slot write can give back exactly the counts it added.
struct KeyRecording {
    CheckedGuestKey key; // a copy's key number is replaced by the register's when it is recorded
    std::optional<KeyRegisterState> registerSeen; // what the window derived the key from
    int stayNumber = 0;
    bool inHouse = false;
    QString transponderCode;
    QString posAssignment; // empty: no POS card is written
    QString guestNumberText;
    // A stay was found and the key-count setting names a column: the key-count and POS card
    // statements run.
    bool countsInStay = false;
    QString keyCountColumn;        // the checked column of RES
    QString keyCountColumnFailure; // why the setting's column cannot be written

    // Filled by the recording.
    int registerCount = 1; // keys the register counted for the room before this original key
    QString registerError; // why the original key's statements stopped
    bool registerCounted = false;
    bool stayCounted = false;
    bool keyCountWritten = false;
    qint64 logRowId = 0;
    bool slotErased = false; // the card's slot was erased for the key
};
