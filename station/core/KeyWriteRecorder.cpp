#include "KeyWriteRecorder.h"

#include "Clock.h"
#include "CurrentUserState.h"
#include "GuestKeyStatements.h"
#include "KeyRecording.h"
#include "KeyRegisterTransaction.h"
#include "SlotCodec.h"
#include "SqlConnection.h"
#include "SqlError.h"
#include "SqlStatements.h"

#include <QSqlRecord>

KeyWriteRecorder::KeyWriteRecorder(SqlStatements& statements, SqlConnection& db, const CurrentUserState& user,
                                   const QString& station)
    : statements_(statements), db_(db), user_(user), station_(station) {}

int KeyWriteRecorder::run(const QString& statement, const QVariantList& values) {
    return statements_.ExecuteCommand(statement, values, timeout_);
}

std::optional<QSqlRecord> KeyWriteRecorder::firstRow(const KeyStatement& statement) {
    return statements_.QueryFirstRow(statement.text, statement.values, timeout_);
}

KeyWriteRecorder::Outcome KeyWriteRecorder::record(KeyRecording& recording, const SlotEraser& eraseSlot) {
    // Read before the register is taken, so that its settings row is never created inside the transaction.
    timeout_ = statements_.CommandTimeoutSetting();
    KeyRegisterTransaction transaction(db_);
    if (!registerAsSeen(recording))
        return Outcome::RegisterChanged;
    if (recording.key.isOriginal()) {
        if (!recordOriginalKey(transaction, recording))
            return Outcome::RegisterRefused;
    } else {
        recordCopyKey(recording);
    }
    logKey(recording);
    if (!eraseSlot())
        return Outcome::SlotNotErased;
    recording.slotErased = true;
    transaction.commit();
    return Outcome::Recorded;
}

// Read while the register is locked: no other station changes the row between this look and the commit.
bool KeyWriteRecorder::registerAsSeen(const KeyRecording& recording) {
    if (!recording.registerSeen)
        return false;
    const std::optional<QSqlRecord> row =
        firstRow(GuestKeyStatements::registerProduction(recording.key.roomText));
    return KeyRegisterState::of(row) == *recording.registerSeen;
}

bool KeyWriteRecorder::recordOriginalKey(KeyRegisterTransaction& transaction, KeyRecording& recording) {
    try {
        transaction.inOwnSavepoint([&] { takeRegister(recording); });
    } catch (const SqlError& error) {
        recording.registerError = error.text();
        return false;
    }
    try {
        countOriginalInStay(transaction, recording);
    } catch (const SqlError& error) {
        recording.registerError = error.text();
    }
    return true;
}

// The room's register row takes the new production number and starts counting its keys again.
void KeyWriteRecorder::takeRegister(KeyRecording& recording) {
    const CheckedGuestKey& key = recording.key;
    const GuestKeyStatements statements(db_.dialect());
    const std::optional<QSqlRecord> row = firstRow(GuestKeyStatements::registerRow(key.roomText));
    recording.registerCount = row ? row->value(QStringLiteral("SAYISI")).toInt() : 1;
    run(row ? statements.updateRegister(key, recording.stayNumber)
            : statements.insertRegister(key, recording.stayNumber));
    recording.registerCounted = true;
}

void KeyWriteRecorder::countOriginalInStay(KeyRegisterTransaction& transaction, KeyRecording& recording) {
    transaction.inOwnSavepoint([&] {
        recording.stayCounted = run(GuestKeyStatements::stayKeysOfOriginal(recording.stayNumber)) > 0;
    });
    if (!recording.countsInStay)
        return;
    transaction.inOwnSavepoint([&] {
        if (!recording.keyCountColumnFailure.isEmpty())
            throw SqlError(recording.keyCountColumnFailure);
        recording.keyCountWritten = run(GuestKeyStatements::stayKeyCountOfOriginal(recording.keyCountColumn,
                                                                                   recording.stayNumber)) > 0;
    });
    transaction.inOwnSavepoint([&] { recordGuestPosCard(recording); });
}

void KeyWriteRecorder::recordCopyKey(KeyRecording& recording) {
    takeCopyKeyNumber(recording);
    const CheckedGuestKey& key = recording.key;
    recording.registerCounted = run(GuestKeyStatements::countCopyKey(key.roomText)) > 0;
    recording.stayCounted = run(GuestKeyStatements::stayKeysFromRegister(recording.stayNumber)) > 0;
    if (!recording.countsInStay)
        return;
    if (!recording.keyCountColumnFailure.isEmpty())
        throw SqlError(recording.keyCountColumnFailure);
    recording.keyCountWritten =
        run(GuestKeyStatements::stayKeyCountOfCopy(recording.keyCountColumn, key.keyNumber,
                                                   recording.stayNumber, recording.inHouse)) > 0;
    recordGuestPosCard(recording);
}

// The copy's key number comes from the register while it is locked, not from what the window proposed
// when the room was chosen: another station may have written a copy for the room since. A copy is
// never key 1, even when the original's write failed meanwhile and gave its count back.
void KeyWriteRecorder::takeCopyKeyNumber(KeyRecording& recording) {
    const std::optional<QSqlRecord> row =
        firstRow(GuestKeyStatements::registerKeyCount(recording.key.roomText));
    if (!row)
        return; // nothing counts the key: it keeps the proposed number
    recording.key.keyNumber = qMax(row->value(QStringLiteral("SAYISI")).toInt() + 1, 2);
    // The card has room for no higher number: the copy is refused like a wrong key number.
    if (recording.key.keyNumber > SlotCodec::MaxKeyNumber)
        throw SqlError(QStringLiteral("Anahtar no hatalı!"));
    // Keys above 9 are no POS cards.
    if (recording.key.keyNumber > 9)
        recording.posAssignment.clear();
}

// The guest's POS card number is the transponder's code.
void KeyWriteRecorder::recordGuestPosCard(const KeyRecording& recording) {
    if (!recording.posAssignment.isEmpty())
        run(GuestKeyStatements::guestPosCard(recording.posAssignment, recording.stayNumber,
                                             recording.guestNumberText));
}

void KeyWriteRecorder::logKey(KeyRecording& recording) {
    const GuestKeyStatements statements(db_.dialect());
    run(statements.logRow(recording.key, recording.stayNumber, recording.transponderCode, user_.code,
                          Clock::current().now()));
    recording.logRowId = db_.lastInsertId();
    // Committed with the recording: a station that stops before the card's outcome is noted leaves
    // the row saying so, never as a key that was written.
    run(GuestKeyStatements::logUnderWay(),
        {KeyWriteResult::columnValue(KeyWriteResult::UnderWay), station_, recording.logRowId});
}

void KeyWriteRecorder::recordResult(const KeyRecording& recording, KeyWriteResult::Code result) {
    timeout_ = statements_.CommandTimeoutSetting();
    if (!KeyWriteResult::countsGoBack(result)) {
        setLogResult(recording, result);
        return;
    }
    KeyRegisterTransaction transaction(db_);
    giveBackCounts(recording);
    setLogResult(recording, result);
    transaction.commit();
}

void KeyWriteRecorder::giveBackCounts(const KeyRecording& recording) {
    const CheckedGuestKey& key = recording.key;
    if (recording.registerCounted)
        run(GuestKeyStatements::registerCountGivenBack(key.roomText));
    if (recording.stayCounted)
        run(GuestKeyStatements::stayKeysFromRegister(recording.stayNumber));
    if (recording.keyCountWritten)
        run(GuestKeyStatements::stayKeyCountGivenBack(recording.keyCountColumn, key.keyNumber,
                                                      recording.stayNumber));
}

void KeyWriteRecorder::setLogResult(const KeyRecording& recording, KeyWriteResult::Code result) {
    run(GuestKeyStatements::logResult(), {KeyWriteResult::columnValue(result), recording.logRowId});
}
