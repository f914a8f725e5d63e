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
    const int field = m_dataSet.FieldIndex(fieldName);
    if (field < 0 || text.isEmpty())
        return std::nullopt;
    m_dataSet.CountAllRows(); // the search goes through the whole list
    const std::optional<int> row =
        m_dataSet.FieldDef(field).kind == FieldKind::DateTime ? FindDate(field, text) : FindText(field, text);
    if (row)
        m_dataSet.MoveTo(*row);
    return row;
}

std::optional<int> ListSearch::FindDate(int field, const QString& text) {
    if (text.size() != 5 && text.size() != 10)
        return std::nullopt;
    const QDate day =
        text.size() == 5 ? TypedDate::DayOfYear(text, Clock::current().today().year()) : TypedDate::Day(text);
    if (!day.isValid())
        throw InputFailure(m_translator.Translate(QStringLiteral("Tarihi Lütfen Tam Giriniz !")));
    for (int row = 0;; ++row) {
        if (row >= m_dataSet.RecordCount())
            return std::nullopt;
        if (m_dataSet.RowValue(row, field).toDateTime().date() == day)
            return row;
    }
}

std::optional<int> ListSearch::FindText(int field, const QString& text) {
    const QString wanted = Folded(text);
    const FieldKind kind = m_dataSet.FieldDef(field).kind;
    for (int row = 0;; ++row) {
        if (row >= m_dataSet.RecordCount())
            return std::nullopt;
        if (Folded(TDDField::DisplayText(kind, m_dataSet.RowValue(row, field))).startsWith(wanted))
            return row;
    }
}
