/*
 * Builds and runs the editor command for a file. CommandFor takes the environment and the xdg-open
 * path as inputs, so the choice is made from its arguments alone. Open supplies the real
 * environment and path search, then starts the command detached.
 */
#include "DesktopEditor.h"

#include <QProcess>
#include <QStandardPaths>

namespace {

// "$VISUAL" may carry options ("code --wait"): split into words as a shell would, without one.
DesktopEditor::Command FromVariable(const QString& value, const QString& path) {
    QStringList words = QProcess::splitCommand(value);
    // An empty or blank variable gives an empty command, which makes CommandFor move on to the
    // next choice.
    if (words.isEmpty())
        return {};
    const QString program = words.takeFirst();
    // The file path goes last, so "code --wait" gives program "code" with arguments "--wait" and
    // the path.
    return {program, words << path};
}

} // namespace

DesktopEditor::Command DesktopEditor::CommandFor(const QString& path, const QProcessEnvironment& environment,
                                                 const QString& xdgOpen) {
    Command command = FromVariable(environment.value(QStringLiteral("VISUAL")), path);
    if (!command.program.isEmpty())
        return command;
    if (!xdgOpen.isEmpty())
        return {xdgOpen, {path}};
    return FromVariable(environment.value(QStringLiteral("EDITOR")), path);
}

bool DesktopEditor::Open(const QString& path) {
    const Command command = CommandFor(path, QProcessEnvironment::systemEnvironment(),
                                       QStandardPaths::findExecutable(QStringLiteral("xdg-open")));
    return !command.program.isEmpty() && QProcess::startDetached(command.program, command.arguments);
}
