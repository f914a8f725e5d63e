#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

// Opens a text file (layouts, design files, language notes) in the desktop's editor: the
// program in $VISUAL, else xdg-open, else the program in $EDITOR. The program is started
// with an argument list, never through a shell, so no file name can run a command.
class DesktopEditor {
public:
    struct Command {
        QString program;
        QStringList arguments;
    };

    // The command for the file; xdgOpen is the path of xdg-open, empty when it is missing.
    static Command CommandFor(const QString& path, const QProcessEnvironment& environment,
                              const QString& xdgOpen);
    // Starts the editor on the file, detached; false when it could not be started.
    static bool Open(const QString& path);
};
