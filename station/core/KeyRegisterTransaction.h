#pragma once

#include <type_traits>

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

    // Runs one statement in a savepoint of its own: when it fails, it alone is undone and its error
    // goes on to the caller, while what ran before it stays.
    template <typename Statement> auto inOwnSavepoint(Statement&& statement) -> decltype(statement());

private:
    void rollbackQuietly() noexcept;
    void savepoint();
    void release();
    // Back to the savepoint after a failure; quiet, as the failure itself is what the caller sees.
    void undo() noexcept;

    SqlConnection& db_;
    bool open_ = false;
};

template <typename Statement>
auto KeyRegisterTransaction::inOwnSavepoint(Statement&& statement) -> decltype(statement()) {
    savepoint();
    try {
        if constexpr (std::is_void_v<decltype(statement())>) {
            statement();
            release();
        } else {
            auto result = statement();
            release();
            return result;
        }
    } catch (...) {
        undo();
        throw;
    }
}
