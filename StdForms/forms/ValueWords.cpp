/*
 * Translates between the codes a column stores and the words shown for them. Text and Words read
 * the list of code-word pairs. Condition turns a filter text into SQL over the codes that CodesOf
 * finds, those whose word begins with the text.
 */
#include "ValueWords.h"

#include "ListQueryBuilder.h"
#include "SelectStatement.h"

#include <QLocale>
#include <QStringList>

QString ValueWords::Text(const QVariant& value) const {
    bool ok = false;
    const qint64 code = value.toLongLong(&ok);
    if (value.isNull() || !ok)
        return QString();
    // With a code listed twice, the first pair's word is the one shown.
    for (const Word& word : words_)
        if (word.first == code)
            return word.second;
    return QString();
}

QStringList ValueWords::Words() const {
    QStringList words;
    for (const Word& word : words_)
        words << word.second;
    return words;
}

std::optional<QString> ValueWords::Condition(const QString& fieldName, const QString& typed) const {
    QString text = typed.trimmed();
    const QString op = ListQueryBuilder::TakeOperator(text).trimmed();
    text = text.trimmed();
    bool number = false;
    text.toLongLong(&number);
    // A bare number, or an operator with nothing after it, is left to the box's own comparison.
    if (number || text.isEmpty())
        return std::nullopt;
    const QStringList codes = CodesOf(text);
    // A word that no entry begins with matches no row, rather than being ignored.
    if (codes.isEmpty())
        return QStringLiteral("1=0");
    const QString column = SelectStatement::Bracketed(fieldName) + QLatin1Char(' ');
    const QString list = QLatin1Char('(') + codes.join(QLatin1Char(',')) + QLatin1Char(')');
    if (op.isEmpty() || op == QStringLiteral("="))
        return column + QStringLiteral("IN ") + list;
    if (op == QStringLiteral("<>"))
        return column + QStringLiteral("NOT IN ") + list;
    // An order compares with the code of one word; a word that stands for several has none.
    if (codes.size() != 1)
        return std::nullopt;
    // With words 1 "Yazıldı" and 2 "Yazılmadı", ">yazıldı" finds only code 1 and ends in "> 1",
    // while ">yazıl" finds two codes and gets none.
    return column + op + QLatin1Char(' ') + codes.first();
}

QStringList ValueWords::CodesOf(const QString& word) const {
    const QLocale turkish(QLocale::Turkish, QLocale::Turkey);
    // The Turkish locale upper-cases "i" to "İ" and "ı" to "I", so "yazıldı" matches "YAZILDI".
    const QString wanted = turkish.toUpper(word);
    QStringList codes;
    for (const Word& entry : words_)
        if (turkish.toUpper(entry.second).startsWith(wanted))
            codes << QString::number(entry.first);
    return codes;
}
