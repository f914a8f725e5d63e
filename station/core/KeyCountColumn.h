#pragma once

#include <QString>

class SqlConnection;

// The column of RES that receives the number of keys of a stay, named by the setting
// "Zidave Programinda Anahtar Sayisi Yazilacak Alanin Adi". The name is put into an UPDATE as it
// stands, so it is used only when it is a plain column name that RES really has.
class KeyCountColumn {
public:
    // An empty setting means the count is not written at all (not an error).
    static KeyCountColumn resolve(SqlConnection& connection, const QString& settingValue);

    bool isUsable() const { return !name_.isEmpty() && reason_.isEmpty(); }
    bool isConfigured() const { return !name_.isEmpty(); }
    const QString& name() const { return name_; }
    // Why a configured name cannot be written, as the message of the statement that would fail.
    const QString& reason() const { return reason_; }
    // False when the database could not be asked; the answer may differ next time.
    bool isSettled() const { return settled_; }

    static bool isPlainColumnName(const QString& name);

private:
    QString name_;
    QString reason_;
    bool settled_ = true;
};
