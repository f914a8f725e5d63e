#pragma once

#include <QString>
#include <optional>

struct LoginContext;

// The password prompts that guard single operations: the system password for
// changes of designs, layouts, rights and databases, and named operation
// passwords (report design, ...). Passwords are kept in the settings table as
// salted hashes; one still stored as plain text is accepted once and replaced
// by its hash.
class PasswordChecks {
public:
    explicit PasswordChecks(LoginContext& context) : ctx_(context) {}

    // Always asks; true when the entry matches "Sistem" / "Sistem Şifresi" (an empty
    // stored password is matched by an empty entry).
    bool CheckSystemPassword();
    // True at once when no password is stored under the name; otherwise asks.
    bool CheckOperationPassword(const QString& name);

    static QString RefusalText() { return QStringLiteral("Bu İşlemi Yapmak İçin Yetkiniz Yok !"); }

private:
    // The prompt; the entry when the user confirmed it.
    std::optional<QString> Ask(const QString& caption);
    // The stored password, or nothing when it could not be read.
    std::optional<QString> Stored(const QString& key);
    // Compares; an accepted plain-text value is replaced by its hash.
    bool Matches(const QString& key, const QString& stored, const QString& entry);
    bool Refuse();

    LoginContext& ctx_;
};
