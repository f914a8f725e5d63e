#include "KeyRegisterTransaction.h"

#include "SqlConnection.h"

namespace {
const QString StatementSavepoint = QStringLiteral("KEY_STATEMENT");
}

KeyRegisterTransaction::KeyRegisterTransaction(SqlConnection& db) : db_(db) {
    if (db_.engine() == SqlEngine::Sqlite) {
        // Takes the file's write lock now (waiting for other stations), not at the first change.
        db_.execNative(QStringLiteral("BEGIN IMMEDIATE"));
        open_ = true;
        return;
    }
    db_.beginTransaction();
    open_ = true;
    try {
        // Readers go on; a second key writer waits here until this transaction ends.
        db_.execNative(QStringLiteral("LOCK TABLE anahtar IN SHARE ROW EXCLUSIVE MODE"));
    } catch (...) {
        // No destructor runs for an object that was never made: the transaction ends here.
        rollbackQuietly();
        throw;
    }
}

KeyRegisterTransaction::~KeyRegisterTransaction() {
    if (open_)
        rollbackQuietly();
}

void KeyRegisterTransaction::rollbackQuietly() noexcept {
    try {
        db_.rollback();
    } catch (const std::exception&) {
        // The connection is gone: the server has dropped the transaction with it.
    }
}

void KeyRegisterTransaction::commit() {
    db_.commit();
    open_ = false;
}

void KeyRegisterTransaction::savepoint() {
    db_.savepoint(StatementSavepoint);
}

void KeyRegisterTransaction::release() {
    db_.releaseSavepoint(StatementSavepoint);
}

void KeyRegisterTransaction::undo() noexcept {
    try {
        db_.rollbackToSavepoint(StatementSavepoint);
        db_.releaseSavepoint(StatementSavepoint);
    } catch (const std::exception&) {
        // The connection is gone with the transaction.
    }
}
