/*
 * Builds the rows of one room's key status list. The register's current production number is read
 * once, then the room's log rows are walked newest first. Each becomes a Row whose state
 * KeyStatus::stateOf derives from four things: the row's result, its production number against the
 * register's, its valid-until moment and the clock passed in.
 */
#include "KeyStatusList.h"

#include "SqlConnection.h"
#include "SqlDateTimeValue.h"

#include <QSqlRecord>
#include <optional>

namespace {

std::optional<int> registerProductionNumber(SqlConnection& db, const QString& room) {
    QSqlQuery query = db.exec(QStringLiteral("SELECT URETIMNO FROM ANAHTAR WHERE ODANO = ?"), {room});
    // No register row, or a row with a null URETIMNO, gives no number. stateOf then compares each
    // row against nullopt, so any key not expired and not given a state by its result reads as
    // superseded.
    if (!query.next() || query.value(0).isNull())
        return std::nullopt;
    return query.value(0).toInt();
}

// The key stops opening at the checkout day and the time the card holds (20-minute steps), which
// the log keeps apart from the checkout that was typed.
QDateTime validUntil(const QVariant& checkout, const QVariant& timeOnKey) {
    const QDateTime day = SqlDateTimeValue::fromVariant(checkout);
    const QDateTime time = SqlDateTimeValue::fromVariant(timeOnKey);
    // When either value does not read as a date-time, the checkout day is returned as read, and it
    // is invalid when the day is.
    if (!day.isValid() || !time.isValid())
        return day;
    // For example, a checkout of 05.03 with 11:40 on the key gives 05.03 11:40, whatever time of
    // day the checkout column held.
    return QDateTime(day.date(), time.time());
}

} // namespace

QList<KeyStatusList::Row> KeyStatusList::forRoom(SqlConnection& db, const QString& room,
                                                 const QDateTime& now) {
    // This is read once before the loop, so every log row is judged against the same register
    // number.
    const std::optional<int> current = registerProductionNumber(db, room);
    QSqlQuery query =
        db.exec(QStringLiteral("SELECT KNO, ANAHTARNO, URETIMNO, COUTTARIH, COUTSAAT, KAYDEDEN, "
                               "KAYITTARIH, SONUC FROM ANAHTARLOG WHERE ODANO = ? "
                               "ORDER BY ANAHTARLOGID DESC"),
                {room});
    QList<Row> rows;
    while (query.next()) {
        const QSqlRecord record = query.record();
        Row row;
        row.stay = record.value(QStringLiteral("KNO"));
        row.keyNumber = record.value(QStringLiteral("ANAHTARNO")).toInt();
        row.productionNumber = record.value(QStringLiteral("URETIMNO")).toInt();
        row.writtenBy = record.value(QStringLiteral("KAYDEDEN")).toString();
        row.writtenAt = SqlDateTimeValue::fromVariant(record.value(QStringLiteral("KAYITTARIH")));
        row.validUntil =
            validUntil(record.value(QStringLiteral("COUTTARIH")), record.value(QStringLiteral("COUTSAAT")));
        row.result = KeyWriteResult::fromColumn(record.value(KeyWriteResult::columnName()));
        row.state = KeyStatus::stateOf(row.result, row.productionNumber, current, row.validUntil, now);
        rows << row;
    }
    return rows;
}
