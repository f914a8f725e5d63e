#include "ValueWords.h"

#include "SelectStatement.h"

#include <QLocale>
#include <QStringList>

QString ValueWords::Text(const QVariant& value) const {
    bool ok = false;
    const qint64 code = value.toLongLong(&ok);
    if (value.isNull() || !ok)
        return QString();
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
    const QString text = typed.trimmed();
    bool number = false;
    text.toLongLong(&number);
    if (number || text.isEmpty())
        return std::nullopt;
    const QLocale turkish(QLocale::Turkish, QLocale::Turkey);
    const QString wanted = turkish.toUpper(text);
    QStringList codes;
    for (const Word& word : words_)
        if (turkish.toUpper(word.second).startsWith(wanted))
            codes << QString::number(word.first);
    if (codes.isEmpty())
        return QStringLiteral("1=0");
    return SelectStatement::Bracketed(fieldName) + QStringLiteral(" IN (") + codes.join(QLatin1Char(',')) +
           QLatin1Char(')');
}
