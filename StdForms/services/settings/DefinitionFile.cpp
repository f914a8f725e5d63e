/*
 * Builds the paths of definition files under the station home. A name that is blank or could leave
 * its folder gets an empty path. An existing file whose name differs only in letter case is
 * returned in place of the exact spelling.
 */
#include "DefinitionFile.h"

#include "StationHome.h"

#include <QDir>

// Refused are names that are all blanks or hold a slash, a backslash, a NUL or any "..", so "a..b"
// is refused too.
bool DefinitionFile::IsSafeName(const QString& name) {
    return !name.trimmed().isEmpty() && !name.contains(QLatin1Char('/')) &&
           !name.contains(QLatin1Char('\\')) && !name.contains(QStringLiteral("..")) &&
           !name.contains(QChar(0));
}

QString DefinitionFile::Path(const StationHome& home, const QString& name) {
    return PathIn(home, QStringLiteral("Tnm"), name, QStringLiteral(".Tnm"));
}

QString DefinitionFile::UserPath(const StationHome& home, const QString& userCode, const QString& name,
                                 const QString& extension) {
    if (!IsSafeName(userCode))
        return QString();
    return PathIn(home, QStringLiteral("Tnm/") + userCode, name, extension);
}

QString DefinitionFile::PathIn(const StationHome& home, const QString& folder, const QString& name,
                               const QString& extension) {
    if (!IsSafeName(name))
        return QString();
    const QDir directory(home.filePath(folder));
    const QString wanted = name + extension;
    const QStringList existing = directory.entryList(QDir::Files);
    // The match ignores case: with Form.tnm present, the name Form and extension .Tnm give that
    // file; with no match, the name is returned as given.
    for (const QString& file : existing)
        if (file.compare(wanted, Qt::CaseInsensitive) == 0)
            return directory.filePath(file);
    return directory.filePath(wanted);
}
