/*
 * Builds sheet and file names from titles and captions by dropping or replacing unwanted
 * characters one by one.
 */
#include "ExportNames.h"

namespace ExportNames {

QString SheetName(const QString& title) {
    static const QString removed = QStringLiteral(",\\/*[]?():\"'");
    QString name;
    for (const QChar c : title)
        if (!removed.contains(c))
            name += c;
    return name.left(30);
}

QString FileName(const QString& caption) {
    QString name;
    for (const QChar c : caption)
        name += (c == u'/' || c == u'\\' || c.category() == QChar::Other_Control) ? QChar(u'_') : c;
    name = name.trimmed();
    while (name.startsWith(u'.'))
        name.remove(0, 1);
    return name.trimmed().isEmpty() ? QStringLiteral("Liste") : name.trimmed();
}

QString CsvFileName(const QString& name) {
    QString upper = name.toUpper();
    // Each ".XLS" and ".RPR" is removed wherever it stands: "borc.xls" gives "BORC.csv".
    upper.remove(QStringLiteral(".XLS")).remove(QStringLiteral(".RPR"));
    return FileName(upper) + QStringLiteral(".csv");
}

} // namespace ExportNames
