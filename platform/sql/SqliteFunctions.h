#pragma once

#include <QDeadlineTimer>

struct sqlite3;

// The functions that the framework's statements expect from the server and
// SQLite lacks, registered on an open SQLite connection: CHARINDEX, REVERSE,
// LEN, HOST_ID, DATEDIFF, and UPPER / LOWER / LIKE that know the Turkish
// letters (i -> İ, ı -> I; LIKE without regard to case, as on the server).
// Also stops a statement whose deadline has passed.
class SqliteFunctions {
public:
    static void install(sqlite3* db, const QDeadlineTimer* deadline);
};
