#pragma once

#include <QString>
#include <QStringList>
#include <functional>

// The desktop's calculator, for the clerk's sums beside a list: the program the station's
// setting names, else the first of the usual Linux calculators found on the path. It is
// started detached with no arguments, never through a shell.
class DesktopCalculator {
public:
    // Where the station names its calculator (a program name or a full path; empty: look for one).
    static const QString SettingSection;
    static const QString SettingKey;

    static const QStringList& UsualPrograms();
    // The program to start: the named one, or the first usual one that findExecutable finds;
    // empty when there is none. findExecutable gives a program's path, empty when missing.
    static QString ProgramFor(const QString& named,
                              const std::function<QString(const QString&)>& findExecutable);
    // Starts the calculator; false when there is none or it could not be started.
    static bool Start(const QString& named);
};
