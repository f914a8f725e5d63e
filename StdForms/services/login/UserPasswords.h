#pragma once

#include <QString>

struct LoginContext;

// The passwords of the user table (SIFRESI), kept as salted hashes. A password
// still stored as plain text is accepted once and replaced by its hash.
class UserPasswords {
public:
    explicit UserPasswords(LoginContext& context) : ctx_(context) {}

    // Whether the entry matches the stored value of the user row with this code.
    bool Matches(const QString& code, const QString& stored, const QString& entry);
    // The value to store for a password typed in the user editor.
    QString ValueToStore(const QString& typed) const;

private:
    LoginContext& ctx_;
};
