/*
 * Converts date-time fields between stored values and the masked day/month/year text of a grid
 * cell editor. For picks the mask, and Text fills the editor with the day only. Value reads typed
 * text back and refuses impossible dates and years not typed with four characters.
 */
#include "DateEditMask.h"

#include <QDateTime>

namespace {
const QString kFormat = QStringLiteral("dd/MM/yyyy");
} // namespace

QString DateEditMask::For(const QString& fieldName, FieldKind kind) {
    if (kind != FieldKind::DateTime || fieldName.contains(QStringLiteral("SAAT"), Qt::CaseInsensitive))
        return QString();
    return QStringLiteral("99/99/0000;_");
}

QString DateEditMask::Text(const QVariant& value) {
    if (value.isNull() || !value.isValid())
        return QString();
    return value.toDateTime().date().toString(kFormat);
}

std::optional<QVariant> DateEditMask::Value(const QString& text) {
    QString typed = text;
    // Removing separators and blanks first lets an untouched mask, "__/__/____", count as no
    // value.
    typed.remove(QLatin1Char('/')).remove(QLatin1Char('_'));
    if (typed.trimmed().isEmpty())
        return QVariant();
    // A day or month typed with one digit leaves a blank that the mask keeps.
    const QStringList parts = text.split(QLatin1Char('/'));
    if (parts.size() != 3)
        return std::nullopt;
    const auto number = [](QString part) {
        bool ok = false;
        const int value = part.remove(QLatin1Char('_')).trimmed().toInt(&ok);
        // A part with no digits reads as 0, which makes the QDate invalid and the text refused.
        return ok ? value : 0;
    };
    const QDate day(number(parts[2]), number(parts[1]), number(parts[0]));
    if (!day.isValid() || parts[2].trimmed().size() != 4)
        return std::nullopt;
    return QVariant(QDateTime(day, QTime(0, 0)));
}
