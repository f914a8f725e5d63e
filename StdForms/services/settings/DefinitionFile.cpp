#include "DefinitionFile.h"

#include "StationHome.h"

#include <QDir>

bool DefinitionFile::IsSafeName(const QString& name) {
    return !name.trimmed().isEmpty() && !name.contains(QLatin1Char('/')) &&
           !name.contains(QLatin1Char('\\')) && !name.contains(QStringLiteral("..")) &&
           !name.contains(QChar(0));
}

QString DefinitionFile::Path(const StationHome& home, const QString& name) {
    if (!IsSafeName(name))
        return QString();
    const QString folder = home.filePath(QStringLiteral("Tnm"));
    const QString wanted = name + QStringLiteral(".Tnm");
    const QStringList existing = QDir(folder).entryList(QDir::Files);
    for (const QString& file : existing)
        if (file.compare(wanted, Qt::CaseInsensitive) == 0)
            return QDir(folder).filePath(file);
    return QDir(folder).filePath(wanted);
}
