#include "InterruptedKeyWrites.h"

#include "KeyWriteResult.h"
#include "SqlError.h"
#include "SqlStatements.h"
#include "StationMessages.h"

#include <QSqlRecord>

QStringList InterruptedKeyWrites::settle(SqlStatements& statements) {
    const QList<QSqlRecord> rows = statements.QueryRows(
        QStringLiteral("SELECT ANAHTARLOGID, ODANO FROM ANAHTARLOG WHERE SONUC = ? ORDER BY ANAHTARLOGID"),
        {KeyWriteResult::columnValue(KeyWriteResult::UnderWay)});
    QStringList rooms;
    for (const QSqlRecord& row : rows) {
        // Only a row still under way is taken: another station starting now may have taken it.
        const int marked = statements.ExecuteCommand(
            QStringLiteral("UPDATE ANAHTARLOG SET SONUC = ? WHERE ANAHTARLOGID = ? AND SONUC = ?"),
            {KeyWriteResult::columnValue(KeyWriteResult::CutShort), row.value(0),
             KeyWriteResult::columnValue(KeyWriteResult::UnderWay)});
        const QString room = row.value(1).toString();
        if (marked > 0 && !rooms.contains(room))
            rooms << room;
    }
    return rooms;
}

void InterruptedKeyWrites::tellAtStartUp(SqlStatements& statements, StationMessages& messages) {
    QStringList rooms;
    try {
        rooms = settle(statements);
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
