/*
 * The two programs the start-up benchmark runs as its child, each with its own QApplication; the
 * parent reads only the exit code, 0 when the start reached its goal and 1 otherwise. station
 * builds the station on the given home with a scripted login, then waits in a local event loop for
 * the main window to report the end of its start-up.
 */
#include "StartupChild.h"

#include "ScriptedMessageService.h"
#include "Station.h"
#include "StationApplication.h"
#include "StationHome.h"
#include "SystemClock.h"

#include <QApplication>
#include <QEventLoop>
#include <QMainWindow>

namespace StartupChild {

int bareWindow(int argc, char** argv) {
    QApplication application(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Velmora Kapı Kilit"));
    window.resize(720, 420);
    window.show();
    QCoreApplication::processEvents();
    return window.isVisible() ? 0 : 1;
}

int station(int argc, char** argv, const QString& homePath, const QString& devicePath) {
    Q_UNUSED(devicePath);
    QApplication application(argc, argv);
    const StationHome home(homePath);
    SystemClock clock;
    ScriptedMessageService messages(home, clock);
    StationApplication station(home, messages, {},
                               StationApplication::scriptedLogin(QStringLiteral("S"), {}));
    TFMain& main = station.mainWindow();
    bool ready = false;
    QEventLoop loop;
    // Quits on either outcome, so a failed login ends the child instead of leaving the loop
    // waiting; ready also needs the polling timer running and the link open.
    QObject::connect(&main, &TFMain::startUpFinished, &loop, [&](bool loggedIn) {
        ready = loggedIn && main.station().timer().isRunning() && main.station().link().isOpen();
        loop.quit();
    });
    main.show();
    loop.exec();
    QCoreApplication::processEvents();
    return ready && messages.texts(MessageKind::Error).isEmpty() ? 0 : 1;
}

} // namespace StartupChild
