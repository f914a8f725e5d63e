#pragma once

#include "KeyStatus.h"
#include "KeyWriteResult.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>

class SqlConnection;

// The keys written for one room, newest first, each with its state: every row of the key write
// log for the room, read against the room's row in the key register and the clock.
class KeyStatusList {
public:
    struct Row {
        QVariant stay; // KNO; null for a key written without a stay
        int keyNumber = 0;
        int productionNumber = 0;
        QString writtenBy;
        QDateTime writtenAt;
        QDateTime validUntil; // the checkout date with the time as written on the key
        KeyWriteResult::Code result = KeyWriteResult::Unknown;
        KeyStatus::State state = KeyStatus::Active;

        bool isOriginal() const { return keyNumber == 1; }
    };

    // The room is passed to the database as a bound value.
    static QList<Row> forRoom(SqlConnection& db, const QString& room, const QDateTime& now);
};
