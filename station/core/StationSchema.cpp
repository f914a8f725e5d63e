#include "StationSchema.h"

#include "KeyWriteResult.h"
#include "MessageService.h"
#include "SettingsStore.h"
#include "SqlConnection.h"
#include "SqlDialect.h"
#include "SqlError.h"

namespace {
const QString MarkerSection = QStringLiteral("Guncelleme YeniAlanlar");

struct Step {
    QString marker;
    void (*run)(SqlConnection&);
};
} // namespace

void StationSchema::update(SqlConnection& db, SettingsStore& settings, MessageService& messages) {
    const Step steps[] = {{QStringLiteral("ANAHTARLOG SONUC Eklendi"), &addKeyWriteResultColumn},
                          {QStringLiteral("ANAHTARLOG ODANO Indeksi Eklendi"), &addRoomIndex},
                          {QStringLiteral("ANAHTARLOG ISTASYON Eklendi"), &addStationColumn}};
    for (const Step& step : steps) {
        if (settings.ReadConfigValue(MarkerSection, step.marker, QStringLiteral("0")) != QLatin1String("0"))
            continue;
        try {
            // A database without the station's tables gets nothing and no marker.
            if (!db.dialect().tableExists(db, QStringLiteral("ANAHTARLOG")))
                return;
            step.run(db);
        } catch (const SqlError& error) {
            messages.ShowStatusText(error.text(), 0);
            continue;
        }
        settings.WriteConfigValue(MarkerSection, step.marker, QStringLiteral("1"));
    }
}

void StationSchema::addKeyWriteResultColumn(SqlConnection& db) {
    const QString column = KeyWriteResult::columnName();
    if (!db.dialect().columnExists(db, QStringLiteral("ANAHTARLOG"), column))
        db.dialect().addColumn(db, QStringLiteral("ANAHTARLOG"), column, QStringLiteral("SMALLINT"));
}

// The key status window reads a room's keys newest first; without the index every look is a scan
// of the whole log, which grows with every key written.
void StationSchema::addRoomIndex(SqlConnection& db) {
    db.execCommand(
        QStringLiteral("CREATE INDEX IF NOT EXISTS IX_ANAHTARLOG_ODANO ON ANAHTARLOG (ODANO, ANAHTARLOGID)"));
}

// Which station a write under way belongs to (InterruptedKeyWrites).
void StationSchema::addStationColumn(SqlConnection& db) {
    if (!db.dialect().columnExists(db, QStringLiteral("ANAHTARLOG"), QStringLiteral("ISTASYON")))
        db.dialect().addColumn(db, QStringLiteral("ANAHTARLOG"), QStringLiteral("ISTASYON"),
                               QStringLiteral("VARCHAR(50)"));
}
