// velmora-demo-db FILE: creates a new SQLite hotel database with the demo
// hotel (stays around today). An existing file is left alone.
#include "HotelSchema.h"
#include "SqlError.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList arguments = app.arguments();
    if (arguments.size() != 2) {
        err << "Kullanım: velmora-demo-db DOSYA.db\n";
        return 2;
    }
    try {
        HotelSchema::createDemoFile(arguments[1]);
    } catch (const SqlError& error) {
        err << error.text() << "\n";
        return 1;
    }
    return 0;
}
