/*
 * Builds the text lines of a default list layout: fixed header lines with bracketed placeholders,
 * then a caption, a dash run and a field slot for each column. Each column gets one width, so all
 * three lines line up.
 */
#include "ListOutputLayout.h"

namespace {

// Cuts or pads the text to exactly width characters: "Tarih" at 6 becomes "Tarih ".
QString Fitted(const QString& text, int width) {
    return text.left(width).leftJustified(width);
}

QString HeaderLine(const QString& left, const QString& right) {
    // A left part longer than 87 characters is not cut, so the right part moves along.
    return left.leftJustified(87) + right;
}

} // namespace

QStringList ListOutputLayout::Lines(const QList<ListOutputColumn>& columns, const QString& listTitle,
                                    bool turkish) {
    QString captions, dashes, fields;
    for (const ListOutputColumn& column : columns) {
        const bool number = IsNumericKind(column.kind) || column.kind == FieldKind::AutoInc;
        const QString mark = number ? QString(turkish ? QLatin1Char('>') : QLatin1Char('|')) : QString();
        const QString name = mark + column.fieldName;
        // The width must fit the slot's brackets. With pixelWidth 64 and name "|TUTAR" (6), the
        // width is max(8, 8) = 8, giving the slot "[|TUTAR]".
        int width = qMax(column.pixelWidth / 8, int(name.size()) + 2);
        const QString upper = column.fieldName.toUpper();
        if (upper == QStringLiteral("TARIH") || upper == QStringLiteral("TARİH"))
            width = qMax(width, 10);
        captions += QLatin1Char(' ') + Fitted(column.title, width);
        dashes += QLatin1Char(' ') + QString(width, QLatin1Char('-'));
        fields += QStringLiteral(" [") + name.leftJustified(width - 2) + QLatin1Char(']');
    }
    // The detail line drops its first blank and puts "{" in its place, keeping the slots under
    // their captions.
    return {QString(),
            HeaderLine(QStringLiteral(" Velmora"), QStringLiteral("Date  : [BUGUN   ]")),
            QLatin1Char(' ') + QStringLiteral("[UNVAN1").leftJustified(84) +
                QStringLiteral("] Time  : [>BUSAAT ]"),
            QLatin1Char(' ') + QStringLiteral("[UNVAN2").leftJustified(84) +
                QStringLiteral("] User  : [PYETKILI]"),
            QLatin1Char(' ') + listTitle,
            QString(),
            captions,
            dashes,
            QLatin1Char('{') + fields.mid(1) + QLatin1Char('}')};
}
