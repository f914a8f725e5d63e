#pragma once

#include <QString>

class TVelmoraDB;

// Whether the hotel database can be worked in: it opens (the file is there and is a
// database, the server answers) and holds the hotel's tables. The start-up asks once, so
// that an unusable database gives one message instead of a failure at every statement.
class HotelDatabaseCheck {
public:
    // Empty when the database is usable; otherwise what failed, naming the file or the server.
    static QString Problem(TVelmoraDB& db);
};
