#pragma once

#include <QString>

// How costly one password hash is. The station uses the interactive cost; tests
// and small machines may lower it, the stored hash carries its own cost so a
// password hashed at one cost is still verified at another.
struct PasswordHashCost {
    unsigned long long opsLimit;
    size_t memLimit;

    static PasswordHashCost Interactive();
    static PasswordHashCost Minimal();
};

// Result of comparing a typed password with a stored one.
enum class PasswordMatch {
    No,
    Yes,
    // The stored value was still plain text and matched: the caller should
    // replace it with Hash(entry).
    YesStoredInClear,
};

// Salted password hashes (argon2id string form) for the user table and the
// passwords kept in the settings. An empty stored password means "no password":
// only an empty entry matches it, and it is never hashed.
class PasswordHasher {
public:
    explicit PasswordHasher(PasswordHashCost cost = PasswordHashCost::Interactive());

    void SetCost(PasswordHashCost cost) { cost_ = cost; }
    PasswordHashCost Cost() const { return cost_; }

    // The hash of a non-empty password; an empty password stays empty.
    QString Hash(const QString& password) const;
    PasswordMatch Verify(const QString& stored, const QString& entry) const;

    static bool IsHash(const QString& stored);

private:
    PasswordHashCost cost_;
};
