/*
 * Finds the first row of a list whose field begins with a typed text and makes it the current row.
 * Find checks the field and the text length first. It then asks the dataset to search the
 * database, passing a LIKE or a day-range condition with bound values, when the field is a data
 * field the dataset searches that way. Otherwise, or when the database gives no answer, it counts
 * every row and scans them with FindText or FindDate. Text is compared after Turkish-locale
 * upper-casing, so letter case does not matter.
 */
#include "ListSearch.h"

#include "Clock.h"
#include "InputFailure.h"
#include "SelectStatement.h"
#include "TDDSet.h"
#include "TextTranslator.h"
#include "TypedDate.h"

#include <QDateTime>
#include <QLocale>

namespace {
QString Folded(const QString& text) {
    // Built once and reused. Turkish upper-casing maps i to İ and ı to I, so "istanbul" and
    // "İSTANBUL" fold to the same text.
    static const QLocale turkish(QLocale::Turkish, QLocale::Turkey);
    return turkish.toUpper(text);
}
} // namespace

int ListSearch::AutoSearchLimit(bool selectMode, const QString& setting) {
    bool ok = false;
    // Surrounding blanks are ignored, so " 300 " gives 300. An empty or non-numeric setting fails
    // the conversion and falls back to the mode's default; a number that reads, even 0, is
    // returned as it is.
    const int limit = setting.trimmed().toInt(&ok);
    if (ok)
        return limit;
    return selectMode ? 2500 : 100;
}

std::optional<int> ListSearch::Find(const QString& fieldName, const QString& text) {
    const int field = dataSet_.FieldIndex(fieldName);
    if (field < 0 || text.isEmpty())
        return std::nullopt;
    const bool date = dataSet_.FieldDef(field).kind == FieldKind::DateTime;
    // Only "dd.mm" (5) or a full date (10) is tried; any other length of a date text ends the
    // search before a query or scan.
    if (date && text.size() != 5 && text.size() != 10)
        return std::nullopt;
    // Held until Find returns, so it covers both the database search and the row scan.
    const TDDSet::LongRead read(dataSet_);
    // A long list is searched by the database: the found row's place is counted there.
    if (dataSet_.IsDataField(field) && dataSet_.FindsInDatabase(fieldName)) {
        QVariantList values;
        const QString condition =
            date ? DayCondition(fieldName, Day(text), values) : TextCondition(field, fieldName, text, values);
        // An empty condition, from a field that is not String or Memo, skips the database and goes
        // to the scan.
        if (!condition.isEmpty()) {
            // No answer from the database falls through to the scan, while a negative row means
            // the database searched and found nothing, so nothing is scanned.
            if (const std::optional<int> row = dataSet_.FindInDatabase(condition, values))
                return *row < 0 ? std::nullopt : row;
        }
    }
    dataSet_.CountAllRows(); // the search goes through the whole list
    const std::optional<int> row = date ? FindDate(field, Day(text)) : FindText(field, text);
    if (row)
        dataSet_.MoveTo(*row);
    return row;
}

QDate ListSearch::Day(const QString& text) const {
    // A 5-character text takes the current year from Clock, so "05.03" is the fifth of March of
    // this year. An unreadable day throws, which reaches Find's caller.
    const QDate day =
        text.size() == 5 ? TypedDate::DayOfYear(text, Clock::current().today().year()) : TypedDate::Day(text);
    if (!day.isValid())
        throw InputFailure(translator_.Translate(QStringLiteral("Tarihi Lütfen Tam Giriniz !")));
    return day;
}

// A text column begins with the text, letter case aside (the engine's LIKE compares Turkish
// letters so); the text's own wildcards are taken as letters. Other kinds are searched as shown.
QString ListSearch::TextCondition(int field, const QString& fieldName, const QString& text,
                                  QVariantList& values) const {
    // Only text columns use LIKE; other kinds return an empty condition so Find scans their shown
    // text.
    const FieldKind kind = dataSet_.FieldDef(field).kind;
    if (kind != FieldKind::String && kind != FieldKind::Memo)
        return QString();
    QString pattern;
    // Each '!', '%' or '_' is prefixed with the escape '!', so "50%" becomes "50!%" and, with the
    // trailing '%', the bound pattern "50!%%" matches texts starting with "50%".
    for (const QChar c : text) {
        if (c == QLatin1Char('!') || c == QLatin1Char('%') || c == QLatin1Char('_'))
            pattern += QLatin1Char('!');
        pattern += c;
    }
    values << pattern + QLatin1Char('%');
    return SelectStatement::Bracketed(fieldName) + QStringLiteral(" LIKE ? ESCAPE '!'");
}

QString ListSearch::DayCondition(const QString& fieldName, const QDate& day, QVariantList& values) {
    // A half-open range from the day's start to the next day's start, so a value of 14:30 on that
    // day matches while midnight of the next day does not.
    values << day.startOfDay() << day.addDays(1).startOfDay();
    const QString column = SelectStatement::Bracketed(fieldName);
    return column + QStringLiteral(" >= ? AND ") + column + QStringLiteral(" < ?");
}

std::optional<int> ListSearch::FindDate(int field, const QDate& day) {
    // RecordCount is read again on each step, and the loop stops as soon as the row passes it.
    for (int row = 0;; ++row) {
        if (row >= dataSet_.RecordCount())
            return std::nullopt;
        // Only the date part is compared, so any time of the day matches.
        if (dataSet_.RowValue(row, field).toDateTime().date() == day)
            return row;
    }
}

std::optional<int> ListSearch::FindText(int field, const QString& text) {
    // The search text is folded once; each row's text is folded as it is compared.
    const QString wanted = Folded(text);
    const FieldKind kind = dataSet_.FieldDef(field).kind;
    for (int row = 0;; ++row) {
        if (row >= dataSet_.RecordCount())
            return std::nullopt;
        // The field's display text is compared, so a number or date matches as it is shown in the
        // grid.
        if (Folded(TDDField::DisplayText(kind, dataSet_.RowValue(row, field))).startsWith(wanted))
            return row;
    }
}
