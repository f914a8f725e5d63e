#include "KeyRegisterTransaction.h"

#include "SqlConnection.h"
#include "SqlError.h"

KeyRegisterTransaction::KeyRegisterTransaction(SqlConnection& db) : db_(db) {
    if (db_.engine() == SqlEngine::Sqlite) {
        // Takes the file's write lock now (waiting for other stations), not at the first change.
        db_.execNative(QStringLiteral("BEGIN IMMEDIATE"));
        open_ = true;
        return;
    }
    db_.beginTransaction();
    open_ = true;
    // Readers go on; a second key writer waits here until this transaction ends.
    db_.execNative(QStringLiteral("LOCK TABLE anahtar IN SHARE ROW EXCLUSIVE MODE"));
}

KeyRegisterTransaction::~KeyRegisterTransaction() {
    if (!open_)
        return;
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

void KeyRegisterTransaction::savepoint(const char* name) {
    db_.savepoint(QString::fromLatin1(name));
}
void KeyRegisterTransaction::release(const char* name) {
    db_.releaseSavepoint(QString::fromLatin1(name));
}
void KeyRegisterTransaction::rollbackTo(const char* name) {
    db_.rollbackToSavepoint(QString::fromLatin1(name));
}

QString KeyRegisterTransaction::textOf(const std::exception& error) {
    if (const auto* sqlError = dynamic_cast<const SqlError*>(&error))
        return sqlError->text();
    return QString::fromUtf8(error.what());
}
