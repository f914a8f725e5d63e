// encoder-sim: a card encoder on a pseudo-terminal, for the station, the demo and the tests.
#include "EncoderSimServer.h"
#include "SimCommandInterpreter.h"
#include "SimulatedEncoder.h"
#include "SimulatorWindow.h"
#include "StdinCommandReader.h"
#include "VelmoraVersion.h"

#include <QApplication>
#include <QCommandLineParser>
#include <cstdio>
#include <memory>

namespace {

bool displayAvailable() {
    // Any of these variables counts as a display, including QT_QPA_PLATFORM with a platform such
    // as offscreen.
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
           !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

// Runs on the raw arguments because QApplication or QCoreApplication must be chosen before any Qt
// parser exists.
bool wantsWindow(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (qstrcmp(argv[i], "--no-window") == 0)
            return false;
    return displayAvailable();
}

} // namespace

int main(int argc, char** argv) {
    const bool window = wantsWindow(argc, argv);
    std::unique_ptr<QCoreApplication> app =
        window ? std::make_unique<QApplication>(argc, argv) : std::make_unique<QCoreApplication>(argc, argv);

    QCoreApplication::setApplicationVersion(QString::fromLatin1(VelmoraVersion));
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Varnix simülatörü: sahte terminal üzerinde bir kart kodlayıcı."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addOption({QStringLiteral("no-window"), QStringLiteral("Pencere açmadan çalış.")});
    parser.addOption(
        {QStringLiteral("baud"), QStringLiteral("Hat hızı (varsayılan 9600)."), QStringLiteral("BAUD")});
    parser.addOption({QStringLiteral("no-pacing"), QStringLiteral("Cevapları hat hızı beklemeden gönder.")});
    parser.addOption({QStringLiteral("card"), QStringLiteral("Başlarken varnixe konan kartın dosyası."),
                      QStringLiteral("DOSYA")});
    // Handles --help and --version and stops the program for them or for an unknown option.
    parser.process(*app);

    SimulatedEncoder device;
    SimCommandInterpreter interpreter(device);
    if (parser.isSet(QStringLiteral("baud")))
        device.setBaudRate(parser.value(QStringLiteral("baud")).toInt());
    device.setPacing(!parser.isSet(QStringLiteral("no-pacing")));
    // The card is loaded and laid on before the server starts, so the first request already sees
    // it; a load error ends the program with 1.
    if (parser.isSet(QStringLiteral("card"))) {
        if (const QString problem = interpreter.loadCard(parser.value(QStringLiteral("card")));
            !problem.isEmpty()) {
            std::fprintf(stderr, "%s\n", problem.toLocal8Bit().constData());
            return 1;
        }
        device.layCard();
    }

    EncoderSimServer server(device);
    try {
        server.start();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    // The device path is the first line on stdout, before any command answers, so a script can
    // read it and then open the terminal.
    std::fprintf(stdout, "%s\n", server.devicePath().toLocal8Bit().constData());
    std::fflush(stdout);

    StdinCommandReader reader(interpreter);
    QObject::connect(&reader, &StdinCommandReader::quitRequested, app.get(), &QCoreApplication::quit);
    std::unique_ptr<SimulatorWindow> simulatorWindow;
    if (window) {
        simulatorWindow = std::make_unique<SimulatorWindow>(device, interpreter, server.devicePath());
        simulatorWindow->show();
    }
    // Runs until a "quit" line reaches the reader, or until the process gets a signal.
    return app->exec();
}
