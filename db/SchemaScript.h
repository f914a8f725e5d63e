#pragma once

#include <QString>

class SqlConnection;

// Runs one of the schema scripts kept as resources of this library.
class SchemaScript {
public:
    static QString text(const QString& resourcePath);
    // Runs the script's batches on the connection; the batches of a server
    // script up to its "\connect" (creating and entering the database) are
    // skipped, as the connection stands in the database already.
    static void runInto(SqlConnection& connection, const QString& scriptText);
};
