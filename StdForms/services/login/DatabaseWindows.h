#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// The windows the database operations open: the database operations dialog, the
// list of the server's databases, the file chooser and the login form. The
// application shows them on the screen; tests answer them from a script.
class DatabaseWindows {
public:
    virtual ~DatabaseWindows() = default;
    // "Database Operations" (TFDYSec), modally; false when it was cancelled.
    virtual bool ShowDatabaseOperations() = 0;
    // "Database List" (TFDBSec) with the server's databases; the chosen name, if any.
    virtual std::optional<QString> PickServerDatabase(const QStringList& names) = 0;
    // A database file, starting in the folder; the chosen path, if any.
    virtual std::optional<QString> PickDatabaseFile(const QString& folder) = 0;
    // The login form; false when it ended without a login (the program then ends).
    virtual bool ShowLogin() = 0;
};
