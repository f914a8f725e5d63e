/*
 * Sums the BORC and ALACAK columns over every detail row and formats the line in the Turkish
 * locale. The fields the data set has choose which of the three forms the line takes.
 */
#include "DetailBalance.h"

#include "TDDSet.h"

#include <QLocale>

namespace {

double Total(const TDDSet& dataSet, int field) {
    double total = 0;
    for (int row = 0; row < dataSet.RecordCount(); ++row)
        total += dataSet.RowValue(row, field).toDouble();
    return total;
}

QString Currency(double value) {
    const QLocale turkish(QLocale::Turkish, QLocale::Turkey);
    return turkish.toCurrencyString(value, turkish.currencySymbol(), 2);
}

} // namespace

QString DetailBalance::Text(const TDDSet& detail) {
    const int debit = detail.FieldIndex(QStringLiteral("BORC"));
    if (debit < 0)
        return QString();
    const double debitTotal = Total(detail, debit);
    const int credit = detail.FieldIndex(QStringLiteral("ALACAK"));
    if (credit < 0)
        return QStringLiteral("Bakiye : ") +
               QLocale(QLocale::Turkish, QLocale::Turkey).toString(debitTotal, 'f', 2);
    const double creditTotal = Total(detail, credit);
    return QStringLiteral("Borç :") + Currency(debitTotal) + QStringLiteral("  Alacak :") +
           Currency(creditTotal) + QStringLiteral("  Bakiye :") + Currency(debitTotal - creditTotal);
}
