// velmora-demo-home HOME [DEVICE]: prepares a demo station home (the demo hotel in
// DB/VELMORA.db, Database.Ini choosing it, DB/dbscript.sql) and, with DEVICE, maps COM1 of
// this computer to that encoder device. What exists already is kept; the COM1 mapping is
// written anew.
#include "DemoStationHome.h"
#include "SqlError.h"

#include <QCoreApplication>
#include <QTextStream>
#include <stdexcept>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList arguments = app.arguments();
    if (arguments.size() < 2 || arguments.size() > 3) {
        err << "Kullanım: velmora-demo-home İSTASYON_EVİ [AYGIT]\n";
        return 2;
    }
    try {
        DemoStationHome::prepare(arguments[1], arguments.value(2));
    } catch (const SqlError& error) {
        err << error.text() << "\n";
        return 1;
    } catch (const std::exception& error) {
        err << QString::fromUtf8(error.what()) << "\n";
        return 1;
    }
    return 0;
}
