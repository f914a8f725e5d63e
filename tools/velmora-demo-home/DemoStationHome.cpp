/*
 * Prepares a station home folder for the demo. It creates the DB folder and the creation script,
 * then sets up either a local SQLite demo file or a database on a server. It records that choice
 * in Database.Ini with owner-only permissions. When given a device path, it points this computer's
 * COM1 at it through a CONFIG row. Failures surface as std::runtime_error with Turkish messages.
 */
#include "DemoStationHome.h"

#include "ConnectionString.h"
#include "CreationScriptFile.h"
#include "HotelSchema.h"
#include "IniFile.h"
#include "SerialSettings.h"
#include "SettingsStore.h"
#include "SqlConnection.h"
#include "SqlDialect.h"

#include <QDir>
#include <QFile>
#include <stdexcept>

namespace {

const QString kDatabaseFile = QStringLiteral("DB/VELMORA.db");

struct IniEntry {
    QString section;
    QString key;
    QString value;
};

// The database choice in Database.Ini, which may hold a password: the owner's alone.
void writeDatabaseChoice(const QString& iniPath, const QList<IniEntry>& entries) {
    // Loading first keeps other entries in the file; any exception from IniFile becomes one error
    // that names the path.
    try {
        IniFile ini(iniPath);
        ini.load();
        for (const IniEntry& entry : entries)
            ini.setValue(entry.section, entry.key, entry.value);
        ini.save(IniFile::ownerOnlyPermissions());
    } catch (const std::exception&) {
        throw std::runtime_error("Dosya yazılamadı: " + iniPath.toStdString());
    }
}

// mkpath also succeeds when DB already exists.
void prepareFolders(const QString& homeFolder) {
    const QDir home(homeFolder);
    if (!home.mkpath(QStringLiteral("DB")))
        throw std::runtime_error("Klasör oluşturulamadı: " + home.filePath("DB").toStdString());
    if (!CreationScriptFile::supply(homeFolder))
        throw std::runtime_error("Dosya yazılamadı: " + home.filePath("DB/dbscript.sql").toStdString());
}

SqlConnectionParameters serverParameters(const QString& connectionString) {
    return ConnectionString::parameters(connectionString, SettingsStore::systemComputerName());
}

} // namespace

// An existing database file or Database.Ini is left untouched, so a second run keeps earlier data;
// the COM1 mapping is rewritten on every call.
void DemoStationHome::prepare(const QString& homeFolder, const QString& com1Device) {
    prepareFolders(homeFolder);
    const QDir home(homeFolder);
    const QString database = home.filePath(kDatabaseFile);
    if (!QFile::exists(database))
        HotelSchema::createDemoFile(database);
    const QString ini = home.filePath(QStringLiteral("Database.Ini"));
    // The file database instead of a first start's question for a server.
    if (!QFile::exists(ini))
        writeDatabaseChoice(
            ini, {{QStringLiteral("Database"), QStringLiteral("SQL Server 2000"), QStringLiteral("0")},
                  {QStringLiteral("Hotel"), QStringLiteral("Veri Tabanı Dosyası"), kDatabaseFile}});
    if (!com1Device.isEmpty())
        mapCom1(homeFolder, com1Device);
}

// The database is created only if missing, and the schema and demo data are loaded only when no
// CONFIG table exists. Database.Ini is always overwritten here, with an empty password entry to
// match the empty passwords used for both connections.
void DemoStationHome::prepareOnServer(const QString& homeFolder, const Server& server,
                                      const QString& com1Device) {
    prepareFolders(homeFolder);
    SqlConnection serverLevel(
        serverParameters(ConnectionString::forServerLevel(server.login, {}, server.server)));
    const SqlDialect& dialect = serverLevel.dialect();
    if (!dialect.databaseExists(serverLevel, server.database))
        dialect.createDatabase(serverLevel, server.database);
    serverLevel.close();

    SqlConnection hotel(
        serverParameters(ConnectionString::forServer(server.login, {}, server.database, server.server)));
    if (!dialect.tableExists(hotel, QStringLiteral("CONFIG"))) {
        HotelSchema::create(hotel);
        HotelSchema::loadDemoData(hotel);
    }
    const QString section = QStringLiteral("SQL Server Params");
    writeDatabaseChoice(QDir(homeFolder).filePath(QStringLiteral("Database.Ini")),
                        {{QStringLiteral("Database"), QStringLiteral("SQL Server 2000"), QStringLiteral("1")},
                         {section, QStringLiteral("Server Name"), server.server},
                         {section, QStringLiteral("Login Name"), server.login},
                         {section, QStringLiteral("Numeric Pswd Encrypted"), QString()},
                         {section, QStringLiteral("Database Name"), server.database}});
    if (!com1Device.isEmpty())
        mapCom1(hotel, com1Device);
}

void DemoStationHome::mapCom1(const QString& homeFolder, const QString& device) {
    SqlConnection connection(SqlConnectionParameters::sqliteFile(QDir(homeFolder).filePath(kDatabaseFile)));
    mapCom1(connection, device);
}

// The delete before the insert leaves exactly one row for this computer's COM1 key, however often
// it runs. The section includes the computer name, so other stations' settings are not touched.
void DemoStationHome::mapCom1(SqlConnection& connection, const QString& device) {
    const QString section =
        SettingsStore::systemComputerName() + QLatin1Char('-') + SerialSettings::section();
    const QString key = SerialSettings::devicePathKey(QStringLiteral("COM1"));
    connection.exec(
        QStringLiteral("DELETE FROM CONFIG WHERE PROGNAME = ? AND SECTIONSTR = ? AND KEYNAME = ?"),
        {QStringLiteral("RIROR"), section, key});
    connection.exec(
        QStringLiteral("INSERT INTO CONFIG (PROGNAME, SECTIONSTR, KEYNAME, VALUESTR) VALUES (?, ?, ?, ?)"),
        {QStringLiteral("RIROR"), section, key, device});
}
