/*
 * Converts field values to and from the text of record-page editors by field kind. Format writes
 * dates, floats and whole numbers in Turkish style, and Parse reads them back under Turkish locale
 * rules, giving nullopt on failure. InvalidText builds the Turkish message for such a failure.
 */
#include "FieldEditText.h"

#include "TypedDate.h"

#include <QDateTime>
#include <QLocale>
#include <QStringList>

namespace {

QLocale Turkish() {
    QLocale locale(QLocale::Turkish, QLocale::Turkey);
    // Without group separators Format writes "1234,5", not "1.234,5". Parse uses a locale without
    // this option, so it still accepts separators.
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale;
}

bool IsWholeNumberKind(FieldKind kind) {
    return kind == FieldKind::SmallInt || kind == FieldKind::Integer || kind == FieldKind::LargeInt ||
           kind == FieldKind::AutoInc;
}

std::optional<QVariant> ParseDate(const QString& text) {
    const std::optional<QDateTime> moment = TypedDate::Moment(text);
    return moment ? std::optional<QVariant>(*moment) : std::nullopt;
}

} // namespace

QString FieldEditText::Format(FieldKind kind, const QVariant& value) {
    if (value.isNull())
        return QString();
    if (kind == FieldKind::DateTime) {
        const QDateTime moment = value.toDateTime();
        // A value at exactly 00:00 shows the date alone; any other time adds hours and minutes.
        return moment.toString(moment.time() == QTime(0, 0) ? QStringLiteral("dd.MM.yyyy")
                                                            : QStringLiteral("dd.MM.yyyy HH:mm"));
    }
    if (kind == FieldKind::Float)
        return Turkish().toString(value.toDouble(), 'f', QLocale::FloatingPointShortest);
    if (IsWholeNumberKind(kind))
        return QString::number(value.toLongLong());
    return value.toString();
}

std::optional<QVariant> FieldEditText::Parse(FieldKind kind, const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return QVariant();
    bool ok = false;
    if (IsWholeNumberKind(kind)) {
        const qlonglong number = QLocale(QLocale::Turkish, QLocale::Turkey).toLongLong(trimmed, &ok);
        return ok ? std::optional<QVariant>(number) : std::nullopt;
    }
    if (kind == FieldKind::Float) {
        const double number = QLocale(QLocale::Turkish, QLocale::Turkey).toDouble(trimmed, &ok);
        return ok ? std::optional<QVariant>(number) : std::nullopt;
    }
    if (kind == FieldKind::DateTime)
        return ParseDate(trimmed);
    if (kind == FieldKind::Boolean) {
        const qlonglong number = trimmed.toLongLong(&ok);
        // Boolean text is read as a plain integer, and any non-zero value counts as true: "2"
        // gives true, "0" false, and "yes" is refused.
        return ok ? std::optional<QVariant>(number != 0) : std::nullopt;
    }
    // Other kinds keep the text untrimmed.
    return QVariant(text);
}

QString FieldEditText::InvalidText(FieldKind kind, const QString& text) {
    const QString what = kind == FieldKind::DateTime ? QStringLiteral("geçerli bir tarih")
                                                     : QStringLiteral("geçerli bir sayı");
    return QLatin1Char('\'') + text + QStringLiteral("' ") + what + QStringLiteral(" değildir");
}
