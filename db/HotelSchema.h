#pragma once

#include "SqlEngine.h"

#include <QDate>
#include <QString>

class SqlConnection;

// The hotel database: front-office tables (ODALAR, RES, REZKISI, MISAFIR and
// the view VWRESKISIMISAFIR), the key station's tables (ANAHTAR, ANAHTARLOG)
// and the framework's tables (CONFIG, LOG, SAYACLAR, USER, ...), for SQLite
// and PostgreSQL, and the demo data of a small hotel.
class HotelSchema {
public:
    // Creates every table and view on an empty database and installs the
    // compatibility functions.
    static void create(SqlConnection& connection);
    // The creation script of the engine (PostgreSQL: the server creation
    // script with its OTELADI and DATADIR placeholders).
    static QString script(SqlEngine engine);
};
