/*
 * Picks and starts a calculator. ProgramFor resolves the setting's program, or searches the usual
 * list in order, through a supplied lookup. Start plugs in the real path search and launches the
 * result detached.
 */
#include "DesktopCalculator.h"

#include <QProcess>
#include <QStandardPaths>

const QString DesktopCalculator::SettingSection = QStringLiteral("Genel");
const QString DesktopCalculator::SettingKey = QStringLiteral("Hesap Makinesi Programı");

const QStringList& DesktopCalculator::UsualPrograms() {
    // The first program found wins, so the order of this list sets the preference.
    static const QStringList programs = {
        QStringLiteral("gnome-calculator"),
        QStringLiteral("kcalc"),
        QStringLiteral("galculator"),
        QStringLiteral("mate-calc"),
        QStringLiteral("qalculate-gtk"),
        QStringLiteral("qalculate-qt"),
        QStringLiteral("xcalc"),
    };
    return programs;
}

QString DesktopCalculator::ProgramFor(const QString& named,
                                      const std::function<QString(const QString&)>& findExecutable) {
    // A named program that is missing is not replaced by another: the setting says what to run.
    if (!named.trimmed().isEmpty())
        return findExecutable(named.trimmed());
    for (const QString& program : UsualPrograms()) {
        const QString path = findExecutable(program);
        if (!path.isEmpty())
            return path;
    }
    return QString();
}

bool DesktopCalculator::Start(const QString& named) {
    const QString program =
        ProgramFor(named, [](const QString& name) { return QStandardPaths::findExecutable(name); });
    // startDetached is reached only when a program was found; an empty path returns false at once.
    return !program.isEmpty() && QProcess::startDetached(program, {});
}
