/*
 * Decides which folder is the station home and builds paths inside it. locate picks the folder
 * from the command line, the environment or the executable's folder. The constructor turns that
 * into an absolute, cleaned root ending in '/'. filePath and ProgramFolder join names to it after
 * turning '\' into '/'. programParameters removes the home option from the arguments.
 */
#include "StationHome.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

const QString kHomeOption = QStringLiteral("--home");

// For example "a" becomes "a/", while "a/" is unchanged.
QString withTrailingSlash(QString path) {
    if (!path.endsWith(u'/'))
        path += u'/';
    return path;
}

} // namespace

// Backslashes are converted first, then the path is made absolute against the current folder and
// cleaned of "." and "..", and finally a slash is added.
StationHome::StationHome(const QString& root)
    : root_(withTrailingSlash(QDir::cleanPath(QDir(withSlashes(root)).absolutePath()))) {}

QString StationHome::locate(const QStringList& arguments, const QProcessEnvironment& environment,
                            const QString& executableFolder) {
    // Starting at 1 skips the program name. The first home option wins, and a bare "--home" at the
    // end is ignored.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        if (arguments[i] == kHomeOption && i + 1 < arguments.size())
            return arguments[i + 1];
        // For example "--home=/srv/st1" gives "/srv/st1".
        if (arguments[i].startsWith(kHomeOption + u'='))
            return arguments[i].mid(kHomeOption.size() + 1);
    }
    const QString fromEnvironment = environment.value(QStringLiteral("VELMORA_HOME"));
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    if (!executableFolder.isEmpty() && QFileInfo(executableFolder).isWritable())
        return executableFolder;
    QString dataHome = environment.value(QStringLiteral("XDG_DATA_HOME"));
    // With HOME also unset, this gives "/.local/share".
    if (dataHome.isEmpty())
        dataHome = environment.value(QStringLiteral("HOME")) + QStringLiteral("/.local/share");
    return dataHome + QStringLiteral("/velmora");
}

StationHome StationHome::ofApplication() {
    return StationHome(locate(QCoreApplication::arguments(), QProcessEnvironment::systemEnvironment(),
                              QCoreApplication::applicationDirPath()));
}

QStringList StationHome::programParameters(const QStringList& arguments) {
    QStringList parameters;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        if (arguments[i] == kHomeOption) {
            // A "--home" in last place moves i past the end, and the loop stops.
            ++i; // skip its folder
            continue;
        }
        if (arguments[i].startsWith(kHomeOption + u'='))
            continue;
        parameters.append(arguments[i]);
    }
    return parameters;
}

QString StationHome::ProgramFolder(const QString& name) const {
    // cleanPath drops any trailing slash, so one is added again. For example "Errors" gives root +
    // "Errors/".
    const QString path = withTrailingSlash(QDir::cleanPath(filePath(name)));
    QDir().mkpath(path); // a failure shows up when a file in it is written
    return path;
}

QString StationHome::filePath(const QString& relativePath) const {
    // QDir::filePath returns an absolute argument unchanged, so a settings value holding a full
    // path escapes the root.
    return QDir(root_).filePath(withSlashes(relativePath));
}

QString StationHome::withSlashes(QString path) {
    // The argument is taken by value, so replace changes only the copy.
    return path.replace(u'\\', u'/');
}
