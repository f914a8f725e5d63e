/*
 * Writes the program's Postgres creation script to DB/dbscript.sql only when no file is there.
 * QSaveFile writes to a temporary file and commit moves it into place, so a failed write leaves no
 * partial script.
 */
#include "CreationScriptFile.h"

#include "HotelSchema.h"

#include <QDir>
#include <QSaveFile>

bool CreationScriptFile::supply(const QString& homeFolder) {
    const QDir home(homeFolder);
    const QString path = home.filePath(QStringLiteral("DB/dbscript.sql"));
    if (QFile::exists(path))
        return true;
    if (!home.mkpath(QStringLiteral("DB")))
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(HotelSchema::script(SqlEngine::Postgres).toUtf8());
    return file.commit();
}
