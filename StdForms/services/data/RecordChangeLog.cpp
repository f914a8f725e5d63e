/*
 * Builds the two texts of a log row from a record's fields. ForPost and ForDelete walk the fields,
 * skip the password field, and format each field through FieldLine. HasChanges separately decides
 * whether an edit has anything to log. Every text returned passes through WithoutSingleQuotes, so
 * a quote inside a value reaches the stored text as a space.
 */
#include "RecordChangeLog.h"

namespace {
const QChar kCarriageReturn(u'\r');

QString WithoutSingleQuotes(QString text) {
    return text.replace(QLatin1Char('\''), QLatin1Char(' '));
}
} // namespace

bool RecordChangeLog::IsPasswordField(const QString& name) {
    return name.compare(QLatin1String("SIFRESI"), Qt::CaseInsensitive) == 0;
}

bool RecordChangeLog::HasChanges(const QList<LoggedField>& fields) {
    for (const LoggedField& field : fields)
        if (field.kind != FieldKind::Blob && field.oldText != field.newText)
            return true;
    return false;
}

QString RecordChangeLog::FieldLine(const LoggedField& field, bool showOld) {
    // The name is upper-cased and padded to 12 characters so the colons line up; a longer name is
    // kept whole, e.g. "Odano" becomes "ODANO       :".
    QString line = field.name.toUpper().leftJustified(12, QLatin1Char(' ')) + QLatin1Char(':');
    if (showOld)
        line += QLatin1Char(' ') + field.oldText + QLatin1Char('\t') + QStringLiteral("-->");
    return line + QLatin1Char(' ') + field.newText;
}

RecordLogTexts RecordChangeLog::ForPost(const QList<LoggedField>& fields, bool editing) {
    QString lines;
    QString changes;
    for (const LoggedField& field : fields) {
        if (IsPasswordField(field.name) || field.kind == FieldKind::Blob)
            continue;
        const bool changed = editing && field.oldText != field.newText;
        const QString line = FieldLine(field, changed);
        // A line of 1000 characters or more is left out of the lines, but its change still enters
        // the change text.
        if (line.size() < 1000)
            lines += line + kCarriageReturn;
        if (changed)
            changes += field.name.toUpper() + QLatin1Char(':') + field.oldText + QStringLiteral("->") +
                       field.newText + QStringLiteral(" / ");
    }
    // The cut to 100 characters counts the "BP : " prefix, so a long edit keeps only its first
    // changes.
    return {WithoutSingleQuotes(lines), WithoutSingleQuotes((QStringLiteral("BP : ") + changes).left(100))};
}

RecordLogTexts RecordChangeLog::ForDelete(const QList<LoggedField>& fields) {
    QString lines;
    for (const LoggedField& field : fields) {
        if (IsPasswordField(field.name))
            continue;
        lines += FieldLine(field, false) + kCarriageReturn;
    }
    return {WithoutSingleQuotes(lines), QStringLiteral("BD")};
}
