#include "ListQueryBuilder.h"

#include "DateEditMask.h"
#include "FilterConditions.h"
#include "QuotedSql.h"
#include "SqlDialect.h"
#include "SqlTokenizer.h"
#include "TypedDate.h"

#include <QDateTime>
#include <QStringList>

namespace {

// The column "HESAPKODU" of account lists filters and sorts on KODU.
QString FieldOf(const QString& name) {
    return name.compare(QStringLiteral("HESAPKODU"), Qt::CaseInsensitive) == 0 ? QStringLiteral("KODU")
                                                                               : name;
}

} // namespace

QString ListQueryBuilder::TakeOperator(QString& text) {
    for (const char* op : {">=", "<=", "<>", "<", "=", ">"}) {
        const QLatin1String mark(op);
        if (text.startsWith(mark)) {
            text = text.mid(mark.size());
            return QLatin1Char(' ') + mark + QLatin1Char(' ');
        }
    }
    return QString();
}

bool ListQueryBuilder::IsOneCondition(const QString& text) {
    if (text.contains(QLatin1Char('\\')) || text.contains(QLatin1Char('`')))
        return false;
    // A quote or comment left open swallows the end mark, so it is found missing.
    const QString endMark = QStringLiteral("0");
    const QList<SqlToken> tokens = SqlTokenizer::tokenize(text + QStringLiteral("\n") + endMark);
    int depth = 0;
    for (const SqlToken& token : tokens) {
        if (token.kind == SqlToken::Kind::Comment || token.isSymbol(u";"))
            return false;
        if (token.isSymbol(u"("))
            ++depth;
        else if (token.isSymbol(u")") && --depth < 0)
            return false;
    }
    return depth == 0 && tokens.last().kind == SqlToken::Kind::Number && tokens.last().text == endMark;
}

QString ListQueryBuilder::BoxCondition(const ListFilterBox& box, const ListQuery& query) const {
    for (const TDDLookupField& lookup : query.lookupFields)
        if (lookup.name.compare(box.fieldName, Qt::CaseInsensitive) == 0)
            return LookupCondition(box, lookup, query);
    QString value = box.text;
    const QString op = TakeOperator(value);
    const QString name = FieldOf(box.fieldName);
    const QString column = SelectStatement::Bracketed(name);
    if (IsNumericKind(box.kind) || box.kind == FieldKind::AutoInc)
        return NumberCondition(column, op, value);
    if (box.kind == FieldKind::DateTime)
        return DateCondition(name, column, op, value);
    if (box.kind == FieldKind::Blob)
        return QString();
    return TextCondition(name, column, op, value, query);
}

namespace {
// Names in brackets, joined by commas.
QString NameList(const QStringList& names) {
    QStringList bracketed;
    for (const QString& name : names)
        bracketed << SelectStatement::Bracketed(name);
    return bracketed.join(QLatin1Char(','));
}
} // namespace

// A lookup column's text is a condition on the result field of the lookup table; the list's
// key fields must hold one of the keys of the lookup rows it finds.
QString ListQueryBuilder::LookupCondition(const ListFilterBox& box, const TDDLookupField& lookup,
                                          const ListQuery& query) const {
    ListQuery inner = query;
    inner.lookupFields.clear();
    inner.searchBothNames = false; // the list's name fields are not the lookup table's
    const QString condition = BoxCondition({lookup.resultField, box.kind, box.text}, inner);
    if (condition.isEmpty())
        return QString();
    SelectStatement keys;
    keys.columns = NameList(lookup.lookupKeyFields);
    keys.table = SelectStatement::TableText(lookup.lookupTable);
    keys.where = FilterConditions::Join({condition});
    // Several key fields are compared as one row value.
    const QString key = lookup.keyFields.size() > 1
                            ? QLatin1Char('(') + NameList(lookup.keyFields) + QLatin1Char(')')
                            : NameList(lookup.keyFields);
    return QLatin1Char('(') + key + QStringLiteral(" IN (") + keys.Text() + QStringLiteral("))");
}

QString ListQueryBuilder::NumberCondition(const QString& column, const QString& op,
                                          const QString& value) const {
    bool ok = false;
    const qlonglong number = value.trimmed().toLongLong(&ok);
    if (!ok)
        return QString();
    return column + QLatin1Char(' ') + (op.isEmpty() ? QStringLiteral(" = ") : op) + QString::number(number);
}

QString ListQueryBuilder::DateCondition(const QString& name, const QString& column, const QString& op,
                                        const QString& value) const {
    const QString comparison = op.isEmpty() ? QStringLiteral(" = ") : op;
    const QString text = value.trimmed();
    if (IsTimeOnly(name))
        return TimeOfDayCondition(column, comparison, text);
    // A short text is a time of today ("14:30") or a day of this year ("5.3").
    const bool shortText = text.size() < 6;
    const QTime time = shortText ? QTime::fromString(text, QStringLiteral("H:mm")) : QTime();
    if (time.isValid())
        return column + QLatin1Char(' ') + comparison + dialect_.SqlDateTimeLiteral(QDateTime(today_, time));
    const QDate day = shortText ? TypedDate::DayOfYear(text, today_.year()) : TypedDate::Day(text);
    if (day.isValid()) // a day typed without a time matches the whole day, whatever time the values carry
        return DayOf(column) + QLatin1Char(' ') + comparison + dialect_.SqlDateLiteral(day);
    const std::optional<QDateTime> moment = shortText ? std::nullopt : TypedDate::Moment(text);
    if (!moment)
        return QString();
    return MomentCondition(column, comparison, *moment, text.count(QLatin1Char(':')) > 1 ? 1 : 60);
}

// A column of times of day holds them on the day "zero"; the clerk types only the time, and
// it is compared to the minute the list shows.
QString ListQueryBuilder::TimeOfDayCondition(const QString& column, const QString& comparison,
                                             const QString& text) const {
    const QTime time = QTime::fromString(text, QStringLiteral("H:mm"));
    if (!time.isValid())
        return QString();
    return dialect_.timeOfDayText(column) + QLatin1Char(' ') + comparison +
           QuotedSql(time.toString(QStringLiteral("HH:mm")));
}

// A moment typed with its time stands for that minute (that second when typed with seconds):
// the stored values within it are equal to it, those before it smaller.
QString ListQueryBuilder::MomentCondition(const QString& column, const QString& comparison,
                                          const QDateTime& moment, int seconds) const {
    const QString start = dialect_.SqlDateTimeLiteral(moment);
    const QString end = dialect_.SqlDateTimeLiteral(moment.addSecs(seconds));
    const QString op = comparison.trimmed();
    const auto compare = [&column](const char* sign, const QString& literal) {
        return column + QLatin1Char(' ') + QLatin1String(sign) + QLatin1Char(' ') + literal;
    };
    if (op == QStringLiteral(">="))
        return compare(">=", start);
    if (op == QStringLiteral(">"))
        return compare(">=", end);
    if (op == QStringLiteral("<"))
        return compare("<", start);
    if (op == QStringLiteral("<="))
        return compare("<", end);
    if (op == QStringLiteral("<>"))
        return QLatin1Char('(') + compare("<", start) + QStringLiteral(" OR ") + compare(">=", end) +
               QLatin1Char(')');
    return QLatin1Char('(') + compare(">=", start) + QStringLiteral(" AND ") + compare("<", end) +
           QLatin1Char(')');
}

bool ListQueryBuilder::IsTimeOnly(const QString& fieldName) {
    return DateEditMask::For(fieldName, FieldKind::DateTime).isEmpty();
}

QString ListQueryBuilder::DayOf(const QString& column) const {
    if (dialect_.engine() == SqlEngine::Postgres)
        return QStringLiteral("date_trunc('day', ") + column + QLatin1Char(')');
    return QStringLiteral("datetime(date(") + column + QStringLiteral("))");
}

QString ListQueryBuilder::TextCondition(const QString& name, const QString& column, const QString& op,
                                        const QString& value, const ListQuery& query) const {
    if (op.isEmpty() && query.searchBothNames &&
        name.compare(QStringLiteral("MADI1"), Qt::CaseInsensitive) == 0) {
        const QString anywhere = QuotedSql(QLatin1Char('%') + value + QLatin1Char('%'));
        return QStringLiteral(" ((MADI1 LIKE ") + anywhere + QStringLiteral(") OR (MADI2 LIKE ") + anywhere +
               QStringLiteral("))");
    }
    // "%" alone (the clerk's way to list every row) matches every text there is: said so, the
    // database counts a long list without comparing each text letter by letter.
    if (op.isEmpty() && !value.isEmpty() && value.count(QLatin1Char('%')) == value.size())
        return column + QStringLiteral(" IS NOT NULL");
    if (op.isEmpty())
        return column + QStringLiteral("  LIKE ") + QuotedSql(value + QLatin1Char('%'));
    return column + QLatin1Char(' ') + op + QuotedSql(value);
}

ListStatement ListQueryBuilder::Build(const ListQuery& query) const {
    QStringList boxConditions;
    for (const ListFilterBox& box : query.boxes)
        if (!box.text.isEmpty())
            boxConditions << BoxCondition(box, query);
    const QString listConditions = FilterConditions::Join(boxConditions + QStringList{query.tabFilter});
    const QString extraFilter = IsOneCondition(query.extraFilter) ? query.extraFilter : QString();

    ListStatement statement;
    SelectStatement& select = statement.select;
    select.distinct = query.distinct;
    select.top = listConditions.isEmpty() ? query.rowLimit : QString();
    select.columns = query.columns;
    // A generic list over a SELECT reads from that statement as a sub-query.
    select.table = query.statement.isEmpty() ? SelectStatement::TableText(query.tableName)
                                             : QLatin1Char('(') + query.statement + QStringLiteral(") Q");
    // The list narrows what the dataset shows, never widens it: its own conditions come first.
    select.where = FilterConditions::Join(query.conditions + QStringList{listConditions, extraFilter});
    select.orderBy =
        query.sortColumn.isEmpty() ? query.order : SelectStatement::Bracketed(FieldOf(query.sortColumn));
    statement.text = select.Text();
    statement.top = select.top;
    return statement;
}
