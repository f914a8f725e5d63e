#include "SqlTexts.h"

#include <QStringList>

bool IsQueryText(const QString& statement) {
    // Only a SELECT within the first three places counts: no need to search further.
    const qsizetype at = QStringView(statement).left(8).indexOf(u"SELECT");
    return at >= 0 && at <= 2;
}

QString BranchFilter(const QString& branchCodes) {
    QString list = branchCodes;
    if (list.startsWith(QLatin1Char(',')))
        list.remove(0, 1);
    if (list.endsWith(QLatin1Char(',')))
        list.chop(1);
    if (list.isEmpty())
        return QStringLiteral(" 1=1 ");
    // Every code becomes its own literal, so a quote inside a code cannot end the list early.
    QStringList literals;
    for (const QString& code : list.split(QLatin1Char(',')))
        literals << QuotedSql(code);
    return QStringLiteral(" (SUBEID IN (SELECT SUBEID FROM SUBELER WHERE SUBEKODU IN (") +
           literals.join(QLatin1Char(',')) + QStringLiteral(") )) ");
}

QString ListLikeFilter(const QString& filter, const QString& list, const QString& column) {
    if (list.isEmpty())
        return filter;
    QString result = filter;
    const QStringList items = list.split(QLatin1Char(','));
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (i > 0)
            result += QStringLiteral(" OR ");
        result += QLatin1Char('(') + column + QStringLiteral(" LIKE ") +
                  QuotedSql(QStringLiteral("%,") + items[i] + QStringLiteral(",%")) + QLatin1Char(')');
    }
    return result + QStringLiteral(" OR  ISNULL(") + column + QStringLiteral(",'')=''");
}
