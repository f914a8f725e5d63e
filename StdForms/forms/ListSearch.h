#pragma once
// Finding a row of a standard list by the start of a field's text, as the search box
// does; rows the list does not hold are read on the way.
#include <QString>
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
    std::optional<int> FindDate(int field, const QString& text);
    std::optional<int> FindText(int field, const QString& text);

    TDDSet& dataSet_;
    const TextTranslator& translator_;
};
