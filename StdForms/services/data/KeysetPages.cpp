/*
 * Builds parameterised statements for keyset paging over a stored SelectStatement. Each page
 * method adds conditions to its WHERE and sets the order, limit and offset through Read.
 * AfterCondition is the core: it turns a row's order values into a condition for the rows past it,
 * and reversing the terms turns "after" into "before". The values for every ? travel in the Page
 * beside the text, in the order the marks appear.
 */
#include "KeysetPages.h"

#include "FilterConditions.h"

#include <QRegularExpression>

// "[Kod] DESC, Id" gives Kod descending, then Id ascending. "T.Kod", or an empty term between
// commas, gives nothing, while a blank text gives an empty list. A term without ASC or DESC is
// ascending.
std::optional<QList<OrderTerm>> KeysetPages::ParseOrder(const QString& orderBy) {
    static const QRegularExpression term(QStringLiteral(R"(^\s*(\[(\w+)\]|(\w+))(\s+(ASC|DESC))?\s*$)"),
                                         QRegularExpression::CaseInsensitiveOption |
                                             QRegularExpression::UseUnicodePropertiesOption);
    QList<OrderTerm> terms;
    if (orderBy.trimmed().isEmpty())
        return terms;
    for (const QString& part : orderBy.split(QLatin1Char(','))) {
        const QRegularExpressionMatch match = term.match(part);
        if (!match.hasMatch())
            return std::nullopt;
        const QString name = match.captured(2).isEmpty() ? match.captured(3) : match.captured(2);
        terms << OrderTerm{name, match.captured(5).compare(QStringLiteral("DESC"), Qt::CaseInsensitive) == 0};
    }
    return terms;
}

KeysetPages::KeysetPages(const SelectStatement& select, QList<OrderTerm> order, bool nullsHigh)
    : select_(select), writtenOrder_(select.orderBy), order_(std::move(order)), nullsHigh_(nullsHigh) {
    select_.top.clear();
    select_.orderBy.clear();
}

QString KeysetPages::CountOf(const SelectStatement& select) {
    SelectStatement count;
    count.columns = QStringLiteral("COUNT(*)");
    // Wraps the statement as a derived table named C and counts whatever rows it would return.
    count.table = QLatin1Char('(') + select.Text() + QStringLiteral(") C");
    return count.Text();
}

QString KeysetPages::CountText() const {
    return CountOf(select_);
}

KeysetPages::Page KeysetPages::FirstWhere(const QString& condition, const QVariantList& values) const {
    return Read(false, {condition}, values, 1);
}

KeysetPages::Page KeysetPages::CountBefore(const QVariantList& key) const {
    QVariantList values;
    SelectStatement before = select_;
    // The rows after the key in the reversed order are exactly the rows before it, so their count
    // is the key's position counted from zero.
    before.where = FilterConditions::Join(select_.where, AfterCondition(Reversed(order_), key, values));
    return Page{CountOf(before), values};
}

QList<OrderTerm> KeysetPages::Reversed(const QList<OrderTerm>& terms) {
    QList<OrderTerm> reversed = terms;
    for (OrderTerm& term : reversed)
        term.descending = !term.descending;
    return reversed;
}

QString KeysetPages::OrderText(const QList<OrderTerm>& terms) {
    QStringList parts;
    for (const OrderTerm& term : terms)
        parts << SelectStatement::Bracketed(term.column) +
                     (term.descending ? QStringLiteral(" DESC") : QString());
    return parts.join(QStringLiteral(", "));
}

// (t1 after v1) OR (t1 = v1 AND t2 after v2) OR ... A null stands where the engine sorts
// nulls: in front of every value or behind it, whichever way the term runs.
QString KeysetPages::AfterCondition(const QList<OrderTerm>& terms, const QVariantList& key,
                                    QVariantList& values, bool withKey) const {
    QStringList alternatives;
    QString equalSoFar;
    QVariantList equalValues;
    // Only as many terms are used as the key has values. For example, with terms A and K
    // ascending, key 5, 7 and nulls first, the result is ([A] > ?) OR (([A] = ?) AND ([K] > ?))
    // with the values 5, 5, 7.
    for (int i = 0; i < terms.size() && i < key.size(); ++i) {
        const QString column = SelectStatement::Bracketed(terms[i].column);
        // This is true when nulls sort after every value in this term's direction: a descending
        // term flips the engine's placement.
        const bool nullsLast = terms[i].descending != nullsHigh_;
        const QVariant& value = key[i];
        QString after;
        QVariantList afterValues;
        if (value.isNull()) {
            // With nulls in front, every non-null value follows a null key. With nulls behind,
            // nothing follows it in this term, so only later terms, under the equality, can
            // decide.
            if (!nullsLast)
                after = column + QStringLiteral(" IS NOT NULL");
        } else {
            after = column + (terms[i].descending ? QStringLiteral(" < ?") : QStringLiteral(" > ?"));
            afterValues << value;
            // Nulls placed behind the key's value also come after it.
            if (nullsLast)
                after =
                    QLatin1Char('(') + after + QStringLiteral(" OR ") + column + QStringLiteral(" IS NULL)");
        }
        if (!after.isEmpty()) {
            alternatives << FilterConditions::Join(equalSoFar, after);
            // The equality values come before the term's own value, which matches the order of the
            // marks in the joined text.
            values << equalValues << afterValues;
        }
        const QString equal =
            value.isNull() ? column + QStringLiteral(" IS NULL") : column + QStringLiteral(" = ?");
        equalSoFar = FilterConditions::Join(equalSoFar, equal);
        if (!value.isNull())
            equalValues << value;
    }
    // withKey adds the key's own row, with every term equal, as one more alternative.
    if (withKey && !equalSoFar.isEmpty()) {
        alternatives << equalSoFar;
        values << equalValues;
    }
    // When there is no alternative, as with an empty key, the condition matches no row.
    if (alternatives.isEmpty())
        return QStringLiteral("1=0");
    return FilterConditions::Any(alternatives);
}

KeysetPages::Page KeysetPages::Read(bool reversed, const QStringList& conditions, const QVariantList& values,
                                    int limit, int offset) const {
    SelectStatement select = select_;
    select.where = FilterConditions::Join(QStringList{select_.where} + conditions);
    // With no parsed terms, the written ORDER BY is used as it stands in either direction.
    select.orderBy = order_.isEmpty() ? writtenOrder_ : OrderText(reversed ? Reversed(order_) : order_);
    select.limit = limit;
    select.offset = offset;
    return Page{select.Text(), values, reversed, limit};
}

KeysetPages::Page KeysetPages::First(int limit) const {
    return Read(false, {}, {}, limit);
}

KeysetPages::Page KeysetPages::Last(int limit) const {
    return Read(true, {}, {}, limit);
}

KeysetPages::Page KeysetPages::After(const QVariantList& key, int limit) const {
    QVariantList values;
    const QString condition = AfterCondition(order_, key, values);
    return Read(false, {condition}, values, limit);
}

KeysetPages::Page KeysetPages::From(const QVariantList& key, int limit) const {
    QVariantList values;
    const QString condition = AfterCondition(order_, key, values, true);
    return Read(false, {condition}, values, limit);
}

KeysetPages::Page KeysetPages::Before(const QVariantList& key, int limit) const {
    QVariantList values;
    const QString condition = AfterCondition(Reversed(order_), key, values);
    return Read(true, {condition}, values, limit);
}

KeysetPages::Page KeysetPages::Between(const QVariantList& after, const QVariantList& before,
                                       int limit) const {
    QVariantList values;
    const QString afterCondition = AfterCondition(order_, after, values);
    // The values of the after-condition come before those of the before-condition, the same order
    // the two conditions take in Read's WHERE.
    const QString beforeCondition = AfterCondition(Reversed(order_), before, values);
    return Read(false, {afterCondition, beforeCondition}, values, limit);
}

KeysetPages::Page KeysetPages::FromTop(int offset, int limit) const {
    return Read(false, {}, {}, limit, offset);
}

KeysetPages::Page KeysetPages::FromEnd(int offset, int limit) const {
    return Read(true, {}, {}, limit, offset);
}
