#pragma once

#include <QString>
#include <exception>
#include <optional>

struct LoginContext;

// The form rights of a user or group (table USERD) and the access record of the
// users (table ERISIM). A form right set in USERD for the group and the form
// decides; without such a row the group's rights level does. Rights that cannot
// be read (a lost connection) grant nothing; the caller that refuses tells the user
// why (ReadFailure), in place of its own refusal, so one refusal is one message.
class AccessRights {
public:
    explicit AccessRights(LoginContext& context) : ctx_(context) {}

    bool HasListRight(const QString& group, const QString& caption);
    bool HasRefreshRight(const QString& group, const QString& caption);
    bool HasDeleteRight(const QString& group, const QString& caption);
    bool HasSelectRight(const QString& group, const QString& caption);

    // The message shown when USERD cannot be read and a right is therefore refused.
    static QString ReadFailureText(const std::exception& error);
    // Why the last check refused: USERD could not be read (ReadFailureText); none when the
    // rights were read.
    const std::optional<QString>& ReadFailure() const { return readFailure_; }

    // In the form-name recording mode, adds the caption to Users.Cfg once.
    void RecordFormName(const QString& caption);
    // The last access of the current user: "A" after login, "P" when the login form shows again.
    void RecordAccess(const QString& status);

private:
    struct Check {
        QString column;     // USERD column of the right
        int levelAbove;     // without a USERD row: granted above this rights level
        QString statusWord; // for the status text; empty: none
    };
    bool HasRight(const Check& check, const QString& group, const QString& caption);
    static int WholeNumber(const QString& text);

    LoginContext& ctx_;
    std::optional<QString> readFailure_;
};
