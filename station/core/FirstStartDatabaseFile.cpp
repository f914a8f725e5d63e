/*
 * Creates an empty hotel database as DB/VELMORA.db only when the home has no Database.Ini and its
 * DB folder lists no *.db file. An exception thrown by HotelSchema::createEmptyFile is turned into
 * false.
 */
#include "FirstStartDatabaseFile.h"

#include "HotelSchema.h"

#include <QDir>
#include <exception>

bool FirstStartDatabaseFile::supply(const QString& homeFolder) {
    const QDir home(homeFolder);
    if (home.exists(QStringLiteral("Database.Ini")))
        return true;
    const QDir folder(home.filePath(QStringLiteral("DB")));
    if (!folder.entryList({QStringLiteral("*.db")}, QDir::Files).isEmpty())
        return true;
    try {
        HotelSchema::createEmptyFile(folder.filePath(QStringLiteral("VELMORA.db")));
    } catch (const std::exception&) {
        return false;
    }
    return true;
}
