#pragma once

#include <QString>
#include <exception>

class SqlConnection;

// The transaction in which a key is recorded (register, stay, guest and log rows). It takes the
// register for itself at the start, so stations writing keys at the same moment record them one
// after the other and never both create a register row for the same room. Rolled back unless
// committed.
class KeyRegisterTransaction {
public:
    explicit KeyRegisterTransaction(SqlConnection& db);
    ~KeyRegisterTransaction();
    KeyRegisterTransaction(const KeyRegisterTransaction&) = delete;
    KeyRegisterTransaction& operator=(const KeyRegisterTransaction&) = delete;

    void commit();

    // Runs the block so that a failure undoes only its own statements; false (and the error text)
    // when it failed.
    template <typename Block> bool guarded(const char* name, Block&& block, QString& errorText);

private:
    void savepoint(const char* name);
    void release(const char* name);
    void rollbackTo(const char* name);
    static QString textOf(const std::exception& error);

    SqlConnection& db_;
    bool open_ = false;
};

template <typename Block>
bool KeyRegisterTransaction::guarded(const char* name, Block&& block, QString& errorText) {
    savepoint(name);
    try {
        block();
        release(name);
        return true;
    } catch (const std::exception& error) {
        errorText = textOf(error);
        rollbackTo(name);
        return false;
    }
}
