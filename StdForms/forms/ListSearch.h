#pragma once
// Finding a row of a standard list by the start of a field's text, as the search box
// does. A long list read in blocks is searched by the database, which also counts the rows
// before the one found; a short one, or one whose order has no key, is gone through row by row.
#include <QDate>
#include <QString>
#include <QVariantList>
#include <optional>

class TDDSet;
class TextTranslator;

class ListSearch {
public:
    ListSearch(TDDSet& dataSet, const TextTranslator& translator)
        : dataSet_(dataSet), translator_(translator) {}

    // The first row whose field begins with the text (letter case aside), made the
    // current row. A date field is searched by day: its text must be 5 ("05.03") or
    // 10 ("05.03.2026") characters long, otherwise nothing is searched, and a text of
    // that length that is no date throws InputFailure.
    std::optional<int> Find(const QString& fieldName, const QString& text);

    // The most rows a list may hold for the search box to search while the user types:
    // the setting's number, or 2500 in select mode and 100 otherwise when it is none.
    static int AutoSearchLimit(bool selectMode, const QString& setting);

private:
    QDate Day(const QString& text) const;
    QString TextCondition(int field, const QString& fieldName, const QString& text,
                          QVariantList& values) const;
    static QString DayCondition(const QString& fieldName, const QDate& day, QVariantList& values);
    std::optional<int> FindDate(int field, const QDate& day);
    std::optional<int> FindText(int field, const QString& text);

    TDDSet& dataSet_;
    const TextTranslator& translator_;
};
