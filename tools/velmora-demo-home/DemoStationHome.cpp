#include "DemoStationHome.h"

#include "CreationScriptFile.h"
#include "HotelSchema.h"
#include "SerialSettings.h"
#include "SettingsStore.h"
#include "SqlConnection.h"

#include <QDir>
#include <QFile>
#include <stdexcept>

namespace {

const QString kDatabaseFile = QStringLiteral("DB/VELMORA.db");

// The file database instead of a first start's question for a server.
void writeFileDatabaseChoice(const QString& iniPath) {
    const QByteArray content =
        QStringLiteral("[Database]\nSQL Server 2000=0\n[Hotel]\nVeri Tabanı Dosyası=%1\n")
            .arg(kDatabaseFile)
            .toUtf8();
    QFile file(iniPath);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        throw std::runtime_error("Dosya yazılamadı: " + iniPath.toStdString());
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
}

} // namespace

void DemoStationHome::prepare(const QString& homeFolder, const QString& com1Device) {
    const QDir home(homeFolder);
    if (!home.mkpath(QStringLiteral("DB")))
        throw std::runtime_error("Klasör oluşturulamadı: " + home.filePath("DB").toStdString());
    const QString database = home.filePath(kDatabaseFile);
    if (!QFile::exists(database))
        HotelSchema::createDemoFile(database);
    if (!CreationScriptFile::supply(homeFolder))
        throw std::runtime_error("Dosya yazılamadı: " + home.filePath("DB/dbscript.sql").toStdString());
    const QString ini = home.filePath(QStringLiteral("Database.Ini"));
    if (!QFile::exists(ini))
        writeFileDatabaseChoice(ini);
    if (!com1Device.isEmpty())
        mapCom1(homeFolder, com1Device);
}

void DemoStationHome::mapCom1(const QString& homeFolder, const QString& device) {
    SqlConnection connection(SqlConnectionParameters::sqliteFile(QDir(homeFolder).filePath(kDatabaseFile)));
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
