// velmora-demo-home [--server HOST[:PORT] [--login ROLE] [--database NAME]] HOME [DEVICE]:
// prepares a demo station home: the demo hotel in DB/VELMORA.db (or, with --server, in a
// database on that PostgreSQL server, created when missing), Database.Ini choosing it and
// DB/dbscript.sql; with DEVICE, COM1 of this computer mapped to that encoder device. What
// exists already is kept; the COM1 mapping is written anew. The server's password comes from
// PGPASSWORD or ~/.pgpass.
#include "DemoStationHome.h"
#include "ErrorText.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>
#include <stdexcept>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Örnek otelle bir istasyon evi hazırlar."));
    parser.addHelpOption();
    const QCommandLineOption server(
        QStringLiteral("server"), QStringLiteral("Örnek oteli bu PostgreSQL sunucusuna koy (sunucu[:port])."),
        QStringLiteral("sunucu"));
    const QCommandLineOption login(QStringLiteral("login"), QStringLiteral("Sunucudaki kullanıcı (rol)."),
                                   QStringLiteral("kullanıcı"), qEnvironmentVariable("USER"));
    const QCommandLineOption database(QStringLiteral("database"),
                                      QStringLiteral("Sunucudaki veritabanının adı (yoksa oluşturulur)."),
                                      QStringLiteral("ad"), QStringLiteral("velmora_demo"));
    parser.addOptions({server, login, database});
    parser.addPositionalArgument(QStringLiteral("İSTASYON_EVİ"), QStringLiteral("Hazırlanacak klasör."));
    parser.addPositionalArgument(QStringLiteral("AYGIT"),
                                 QStringLiteral("COM1'in bağlanacağı kodlayıcı aygıtı."),
                                 QStringLiteral("[AYGIT]"));
    parser.process(app);
    const QStringList arguments = parser.positionalArguments();
    if (arguments.isEmpty() || arguments.size() > 2) {
        err << "Kullanım: velmora-demo-home [--server SUNUCU[:PORT] [--login KULLANICI] [--database AD]] "
               "İSTASYON_EVİ [AYGIT]\n";
        return 2;
    }
    try {
        if (parser.isSet(server))
            DemoStationHome::prepareOnServer(
                arguments[0], {parser.value(server), parser.value(login), parser.value(database)},
                arguments.value(1));
        else
            DemoStationHome::prepare(arguments[0], arguments.value(1));
    } catch (const std::exception& error) {
        err << ErrorText(error) << "\n";
        return 1;
    }
    return 0;
}
