#include "StationSchema.h"

#include "KeyWriteResult.h"
#include "MessageService.h"
#include "SettingsStore.h"
#include "SqlConnection.h"
#include "SqlDialect.h"
#include "SqlError.h"

namespace {
const QString MarkerSection = QStringLiteral("Guncelleme YeniAlanlar");
const QString ResultColumnMarker = QStringLiteral("ANAHTARLOG SONUC Eklendi");
} // namespace

void StationSchema::update(SqlConnection& db, SettingsStore& settings, MessageService& messages) {
    if (settings.ReadConfigValue(MarkerSection, ResultColumnMarker, QStringLiteral("0")) !=
        QLatin1String("0"))
        return;
    try {
        // A database without the station's tables gets nothing and no marker.
        if (!db.dialect().tableExists(db, QStringLiteral("ANAHTARLOG")))
            return;
        addKeyWriteResultColumn(db);
    } catch (const SqlError& error) {
        messages.ShowStatusText(error.text(), 0);
        return;
    }
    settings.WriteConfigValue(MarkerSection, ResultColumnMarker, QStringLiteral("1"));
}

void StationSchema::addKeyWriteResultColumn(SqlConnection& db) {
    const QString column = KeyWriteResult::columnName();
    if (!db.dialect().columnExists(db, QStringLiteral("ANAHTARLOG"), column))
        db.dialect().addColumn(db, QStringLiteral("ANAHTARLOG"), column, QStringLiteral("SMALLINT"));
}
