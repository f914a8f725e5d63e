// The editor a text file opens in: never through a shell.
#include "DesktopEditor.h"

#include <gtest/gtest.h>

// The cases show VISUAL taking precedence over xdg-open and xdg-open over EDITOR. A quoted program
// path with a space is kept whole, and with none of them set the command is empty.
TEST(DesktopEditor, ChoosesVisualThenXdgOpenThenEditor) {
    // The path holds a quote, a semicolon and spaces, so any splitting or shell reading of it
    // would show up as extra or changed arguments.
    const QString path = QStringLiteral("/ev/Tsr/D'FOda; rm -rf ~.Lst");
    const struct {
        QString visual, editor, xdgOpen;
        QString program;
        QStringList arguments;
    } cases[] = {
        {"code --wait", "vi", "/usr/bin/xdg-open", "code", {"--wait", path}},
        {"", "vi", "/usr/bin/xdg-open", "/usr/bin/xdg-open", {path}},
        {"", "\"/opt/my editor/ed\" -x", "", "/opt/my editor/ed", {"-x", path}},
        {"", "", "", "", {}},
    };
    for (const auto& c : cases) {
        QProcessEnvironment environment;
        if (!c.visual.isEmpty())
            environment.insert("VISUAL", c.visual);
        if (!c.editor.isEmpty())
            environment.insert("EDITOR", c.editor);
        const DesktopEditor::Command command = DesktopEditor::CommandFor(path, environment, c.xdgOpen);
        EXPECT_EQ(command.program, c.program);
        EXPECT_EQ(command.arguments, c.program.isEmpty() ? QStringList() : c.arguments)
            << "the file name stays one argument, whatever it holds";
    }
}
