#include "KeyWriteRecorder.h"

#include "Clock.h"
#include "CurrentUserState.h"
#include "GuestKeyStatements.h"
#include "KeyRecording.h"
#include "KeyRegisterTransaction.h"
#include "SqlConnection.h"
#include "SqlError.h"
#include "SqlStatements.h"

#include <QSqlRecord>

KeyWriteRecorder::KeyWriteRecorder(SqlStatements& statements, SqlConnection& db, const CurrentUserState& user)
    : statements_(statements), db_(db), user_(user) {}

int KeyWriteRecorder::run(const QString& statement, const QVariantList& values) {
    return statements_.ExecuteCommand(statement, values, timeout_);
}

bool KeyWriteRecorder::record(KeyRecording& recording) {
    // Read before the register is taken, so that its settings row is never created inside the transaction.
    timeout_ = statements_.CommandTimeoutSetting();
    KeyRegisterTransaction transaction(db_);
    if (recording.key.isOriginal()) {
        if (!recordOriginalKey(transaction, recording))
            return false;
    } else {
        recordCopyKey(recording);
    }
    logKey(recording);
    transaction.commit();
    return true;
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
    const std::optional<QSqlRecord> row =
        statements_.QueryFirstRow(GuestKeyStatements::registerRow(key.roomText), {}, timeout_);
    recording.registerCount = row ? row->value(QStringLiteral("SAYISI")).toInt() : 1;
    run(row ? statements.updateRegister(key, recording.stayText)
            : statements.insertRegister(key, recording.stayText));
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

// The guest's POS card number is the transponder's code.
void KeyWriteRecorder::recordGuestPosCard(const KeyRecording& recording) {
    if (!recording.posAssignment.isEmpty())
        run(GuestKeyStatements::guestPosCard(recording.posAssignment, recording.stayNumber,
                                             recording.guestNumberText));
}

void KeyWriteRecorder::logKey(KeyRecording& recording) {
    const GuestKeyStatements statements(db_.dialect());
    run(statements.logRow(recording.key, recording.stayText, recording.transponderCode, user_.code,
                          Clock::current().now()));
    recording.logRowId = db_.lastInsertId();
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
