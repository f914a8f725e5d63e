#pragma once

#include <QString>

// Choosing and creating hotel databases, as far as the connection start-up needs it:
// the database operations dialog (TFDYSec) and the creation of a server database.
class DatabaseOperations {
public:
    virtual ~DatabaseOperations() = default;
    // Shows the database operations dialog modally; false when it was cancelled.
    virtual bool ShowDatabaseOperationsDialog() = 0;
    // Creates a hotel database on the server; true when it exists afterwards.
    virtual bool CreateSqlDatabase(const QString& name) = 0;
};
