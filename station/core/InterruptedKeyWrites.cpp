#include "InterruptedKeyWrites.h"

#include "KeyWriteResult.h"
#include "SqlError.h"
#include "SqlStatements.h"
#include "StationMessages.h"
#include "StationPresence.h"

#include <QSet>
#include <QSqlRecord>

namespace {

QVariant code(KeyWriteResult::Code result) {
    return KeyWriteResult::columnValue(result);
}

} // namespace

QStringList InterruptedKeyWrites::settle(SqlStatements& statements, StationPresence& presence) {
    QStringList rooms;
    // Another process of this station runs: its writes are its own to end.
    if (presence.claim())
        rooms = settleOwn(statements, presence.station());
    settleThoseOfStationsGone(statements, presence);
    return rooms;
}

// This station's writes its clerk has not heard of: those still under way (this station stopped
// during them) and those another station marked as cut short meanwhile.
QStringList InterruptedKeyWrites::settleOwn(SqlStatements& statements, const QString& station) {
    statements.ExecuteCommand(
        QStringLiteral("UPDATE ANAHTARLOG SET SONUC = ? WHERE ISTASYON = ? AND SONUC = ?"),
        {code(KeyWriteResult::CutShort), station, code(KeyWriteResult::UnderWay)});
    const QList<QSqlRecord> rows = statements.QueryRows(
        QStringLiteral("SELECT ODANO FROM ANAHTARLOG WHERE ISTASYON = ? ORDER BY ANAHTARLOGID"), {station});
    QStringList rooms;
    for (const QSqlRecord& row : rows)
        if (!rooms.contains(row.value(0).toString()))
            rooms << row.value(0).toString();
    statements.ExecuteCommand(QStringLiteral("UPDATE ANAHTARLOG SET ISTASYON = NULL WHERE ISTASYON = ?"),
                              {station});
    return rooms;
}

// Writes under way of stations that are not running, and of rows from before writes were owned, are
// cut short: nobody will end them otherwise. Their station, if it comes back, tells its clerk.
void InterruptedKeyWrites::settleThoseOfStationsGone(SqlStatements& statements, StationPresence& presence) {
    const QList<QSqlRecord> rows = statements.QueryRows(
        QStringLiteral("SELECT DISTINCT ISTASYON FROM ANAHTARLOG WHERE SONUC = ? AND (ISTASYON IS NULL OR "
                       "ISTASYON <> ?)"),
        {code(KeyWriteResult::UnderWay), presence.station()});
    for (const QSqlRecord& row : rows) {
        const QVariant station = row.value(0);
        if (station.isNull()) {
            statements.ExecuteCommand(
                QStringLiteral("UPDATE ANAHTARLOG SET SONUC = ? WHERE ISTASYON IS NULL AND SONUC = ?"),
                {code(KeyWriteResult::CutShort), code(KeyWriteResult::UnderWay)});
        } else if (presence.isGone(station.toString())) {
            statements.ExecuteCommand(
                QStringLiteral("UPDATE ANAHTARLOG SET SONUC = ? WHERE ISTASYON = ? AND SONUC = ?"),
                {code(KeyWriteResult::CutShort), station, code(KeyWriteResult::UnderWay)});
        }
    }
}

void InterruptedKeyWrites::tellAtStartUp(SqlStatements& statements, StationMessages& messages,
                                         StationPresence& presence) {
    QStringList rooms;
    try {
        rooms = settle(statements, presence);
    } catch (const SqlError&) {
        return;
    }
    if (!rooms.isEmpty())
        messages.ShowStationMessage(message(rooms));
}

QString InterruptedKeyWrites::message(const QStringList& rooms) {
    return QStringLiteral("Önceki çalışmada şu odaların anahtar yazımı yarıda kesildi: ") +
           rooms.join(QStringLiteral(", ")) +
           QStringLiteral(". Anahtarın karta yazılıp yazılmadığı bilinmiyor; kartı varnixe koyup kontrol "
                          "edin.");
}
