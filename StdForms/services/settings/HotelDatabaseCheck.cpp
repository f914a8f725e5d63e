/*
 * Opens the hotel database and looks for the CONFIG table. An SqlError from the open or the check
 * becomes a returned message instead of a thrown failure.
 */
#include "HotelDatabaseCheck.h"

#include "SqlDialect.h"
#include "SqlError.h"
#include "TVelmoraDB.h"

#include <QDir>

namespace {

// The table every hotel database has: the settings the start-up reads first.
const QString kSettingsTable = QStringLiteral("CONFIG");

// A file database is named by its path in native separators; a server database by its database
// name and host.
QString placeOf(const SqlConnectionParameters& p) {
    if (p.engine == SqlEngine::Sqlite)
        return QDir::toNativeSeparators(p.filePath);
    return QStringLiteral("%1 (sunucu %2)").arg(p.database, p.host);
}

} // namespace

QString HotelDatabaseCheck::Problem(TVelmoraDB& db) {
    try {
        db.open();
        if (!db.dialect().tableExists(db, kSettingsTable))
            return QStringLiteral("Veritabanında otel tabloları yok: %1").arg(placeOf(db.parameters()));
    } catch (const SqlError& error) {
        return error.text();
    }
    return {};
}
