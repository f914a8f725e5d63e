#include "ListSearch.h"

#include "Clock.h"
#include "InputFailure.h"
#include "TDDSet.h"
#include "TextTranslator.h"
#include "TypedDate.h"

#include <QDateTime>
#include <QLocale>

namespace {
QString Folded(const QString& text) {
    static const QLocale turkish(QLocale::Turkish, QLocale::Turkey);
    return turkish.toUpper(text);
}
} // namespace

int ListSearch::AutoSearchLimit(bool selectMode, const QString& setting) {
    bool ok = false;
    const int limit = setting.trimmed().toInt(&ok);
    if (ok)
        return limit;
    return selectMode ? 2500 : 100;
}

std::optional<int> ListSearch::Find(const QString& fieldName, const QString& text) {
    const int field = dataSet_.FieldIndex(fieldName);
    if (field < 0 || text.isEmpty())
        return std::nullopt;
    const TDDSet::LongRead read(dataSet_);
    dataSet_.CountAllRows(); // the search goes through the whole list
    const std::optional<int> row =
        dataSet_.FieldDef(field).kind == FieldKind::DateTime ? FindDate(field, text) : FindText(field, text);
    if (row)
        dataSet_.MoveTo(*row);
    return row;
}

std::optional<int> ListSearch::FindDate(int field, const QString& text) {
    if (text.size() != 5 && text.size() != 10)
        return std::nullopt;
    const QDate day =
        text.size() == 5 ? TypedDate::DayOfYear(text, Clock::current().today().year()) : TypedDate::Day(text);
    if (!day.isValid())
        throw InputFailure(translator_.Translate(QStringLiteral("Tarihi Lütfen Tam Giriniz !")));
    for (int row = 0;; ++row) {
        if (row >= dataSet_.RecordCount())
            return std::nullopt;
        if (dataSet_.RowValue(row, field).toDateTime().date() == day)
            return row;
    }
}

std::optional<int> ListSearch::FindText(int field, const QString& text) {
    const QString wanted = Folded(text);
    const FieldKind kind = dataSet_.FieldDef(field).kind;
    for (int row = 0;; ++row) {
        if (row >= dataSet_.RecordCount())
            return std::nullopt;
        if (Folded(TDDField::DisplayText(kind, dataSet_.RowValue(row, field))).startsWith(wanted))
            return row;
    }
}
