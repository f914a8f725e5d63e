/*
 * Writes one line for each traced action into a per-name INI file under the station's Actions
 * folder. Each call loads the file, adds one entry and saves the whole file.
 */
#include "ActionTrace.h"

#include "Clock.h"
#include "IniFile.h"
#include "StationHome.h"

#include <QFileInfo>
#include <QRandomGenerator>

ActionTrace::ActionTrace(const StationHome& home) : home_(home) {}

QString ActionTrace::FilePath(const QString& fileName) const {
    // For example, a/b becomes a.b; only the last path part of the result names the file.
    QString name = fileName;
    name.replace(QLatin1Char('/'), QLatin1Char('.'));
    return home_.ProgramFolder(QStringLiteral("Actions")) +
           QFileInfo(StationHome::withSlashes(name)).fileName();
}

void ActionTrace::AppendActionTrace(const QString& fileName, const QString& line) {
    // bounded(10, 99) gives 10 to 98, so the number in parentheses always has two digits.
    const QString key = Clock::current().now().toString(QStringLiteral("dd.MM.yyyy HH:mm:ss")) +
                        QStringLiteral(" (") + QString::number(QRandomGenerator::global()->bounded(10, 99)) +
                        QLatin1Char(')');
    // A statement may span lines; an INI value may not.
    QString value = line;
    value.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    try {
        IniFile file(FilePath(fileName));
        file.load();
        file.setValue(QStringLiteral("Liste"), key, value);
        file.save();
    } catch (const std::exception&) {
    }
}
