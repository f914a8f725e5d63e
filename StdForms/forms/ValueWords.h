#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <utility>

// The words a list shows for the codes a column stores ("Yazıldı" for 1, "Evet" for 1), and
// what a word typed into that column's filter box stands for: every code whose word begins
// with it, so the clerk filters by what the list shows, not by the hidden code.
class ValueWords {
public:
    using Word = std::pair<qint64, QString>;

    ValueWords() = default;
    explicit ValueWords(QList<Word> words) : words_(std::move(words)) {}

    // The word of a stored value; empty for null and for a code without a word.
    QString Text(const QVariant& value) const;
    // The words, to size the column by.
    QStringList Words() const;
    // The condition a typed text stands for: "[FIELD] IN (1,3)" for the codes whose word begins
    // with it (letter case ignored, the Turkish way), "1=0" when no word does. A leading operator
    // works as in any box: "=" and "<>" take the codes in or out, "<", ">", "<=" and ">=" compare
    // with the code of a word that stands for one. None for a number, which the box compares
    // with the code itself, and for an order on a word of several codes, which the box refuses.
    std::optional<QString> Condition(const QString& fieldName, const QString& typed) const;

private:
    QStringList CodesOf(const QString& word) const;

    QList<Word> words_;
};
