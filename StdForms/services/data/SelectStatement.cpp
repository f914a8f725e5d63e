/*
 * Assembles a SELECT from its parts in a fixed order: DISTINCT, TOP, columns, FROM, WHERE, ORDER
 * BY, LIMIT, OFFSET. Parts left empty or zero are omitted, and TableText and Bracketed shape the
 * names put into it.
 */
#include "SelectStatement.h"

QString SelectStatement::Text() const {
    QString text = distinct ? QStringLiteral("SELECT DISTINCT ") : QStringLiteral("SELECT ");
    if (!top.isEmpty())
        text += QStringLiteral("TOP ") + top + QLatin1Char(' ');
    // Empty columns give e.g. "SELECT  * FROM [ODA]".
    text += (columns.isEmpty() ? QStringLiteral(" *") : columns) + QStringLiteral(" FROM ") + table;
    if (!where.isEmpty())
        text += QStringLiteral(" WHERE ") + where;
    if (!orderBy.isEmpty())
        text += QStringLiteral(" ORDER BY ") + orderBy + QLatin1Char(' ');
    if (limit > 0)
        text += QStringLiteral(" LIMIT ") + QString::number(limit);
    // OFFSET is written even with no LIMIT when only offset is set.
    if (offset > 0)
        text += QStringLiteral(" OFFSET ") + QString::number(offset);
    return text;
}

QString SelectStatement::TableText(const QString& table) {
    if (table.size() > 30 || (table.startsWith(QLatin1Char('[')) && table.endsWith(QLatin1Char(']'))))
        return table;
    return Bracketed(table);
}

QString SelectStatement::Bracketed(const QString& name) {
    // E.g. "[A]B" becomes "[AB]".
    return QLatin1Char('[') + QString(name).remove(QLatin1Char('[')).remove(QLatin1Char(']')) +
           QLatin1Char(']');
}
