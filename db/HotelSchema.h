#pragma once

#include "SqlEngine.h"

#include <QDate>
#include <QString>

class SqlConnection;

// The hotel database: front-office tables (ODALAR, RES, REZKISI, MISAFIR and
// the view VWRESKISIMISAFIR), the key station's tables (ANAHTAR, ANAHTARLOG)
// and the framework's tables (CONFIG, LOG and the view LOGLISTESI, SAYACLAR,
// USER, USERD, ERISIM, MESAJ, DOVIZ, SUBELER, DEPO, FORMLAR, FORMDETAY,
// TDMENU, TDCONNSTR, OTEL), for SQLite and PostgreSQL, and the demo hotel.
class HotelSchema {
public:
    // Creates every table and view on an empty database and installs the
    // compatibility functions.
    static void create(SqlConnection& connection);
    // Fills a new hotel database with the demo hotel, stays laid around `today`.
    static void loadDemoData(SqlConnection& connection, const QDate& today = QDate::currentDate());
    // Creates a new SQLite file holding the schema and the demo hotel. An
    // existing file is an error and stays as it is; a failed creation leaves
    // no file behind.
    static void createDemoFile(const QString& path, const QDate& today = QDate::currentDate());
    // The same with the tables only: a new hotel's database.
    static void createEmptyFile(const QString& path);
    // The creation script of the engine (PostgreSQL: the server creation
    // script with its OTELADI and DATADIR placeholders, db/dbscript.sql).
    static QString script(SqlEngine engine);
};
