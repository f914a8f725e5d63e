#pragma once

#include <QList>
#include <QString>
#include <QVariant>

// The columns of the key write log list (table ANAHTARLOG) in the order the list shows them, with
// their display formats. The transponder code (VERNO) is kept in the table but not listed; the
// result of the write (SONUC) is listed as its text.
class KeyWriteLogColumns {
public:
    struct Column {
        QString field;
        QString displayFormat; // Qt date/time format; empty for plain values
    };

    static QString tableName() { return QStringLiteral("ANAHTARLOG"); }
    static const QList<Column>& columns();
    static QStringList fieldNames();
    // The value as the list shows it in the named column.
    static QString display(const QString& field, const QVariant& value);
};
