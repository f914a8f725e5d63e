/*
 * Applies one-time schema steps to the hotel database, and creates and fills the setup database.
 * Each step checks UseSqlServer and a settings marker, runs its statements, then writes the marker
 * without testing their outcome. Schema statements go through SqlStatements, reported or quiet as
 * a workstation setting says. Setup-database statements run one at a time on dbSetup_, and each
 * failure is shown before the next one runs. RepairTable borrows the shared dataset statements_.q
 * to read a table's columns and clears its table name afterwards.
 */
#include "SchemaMaintenance.h"

#include "ErrorText.h"
#include "FrameworkTables.h"
#include "MessageService.h"
#include "SettingsStore.h"
#include "SqlDialect.h"
#include "SqlError.h"
#include "SqlStatements.h"
#include "SqlTexts.h"
#include "StationHome.h"
#include "TDDSet.h"
#include "TVelmoraDB.h"
#include "TableColumnsCache.h"

#include <QFile>
#include <QFileInfo>
#include <QStringConverter>
#include <QTextStream>

namespace {
const QString kUpdates = QStringLiteral("Guncelleme");
} // namespace

SchemaMaintenance::SchemaMaintenance(TVelmoraDB& db, TVelmoraDB& dbSetup, SqlStatements& statements,
                                     SettingsStore& settings, MessageService& messages,
                                     const StationHome& home)
    : db_(db), dbSetup_(dbSetup), statements_(statements), settings_(settings), messages_(messages),
      home_(home) {}

bool SchemaMaintenance::UseSqlServer() const {
    return db_.engine() == SqlEngine::Postgres;
}

bool SchemaMaintenance::MarkerIsOpen(const QString& section, const QString& key) {
    // A missing value reads as "0", so a step never recorded is open; any stored value other than
    // "0" closes it.
    return settings_.ReadConfigValue(section, key, QStringLiteral("0")) == QLatin1String("0");
}

void SchemaMaintenance::SetMarker(const QString& section, const QString& key) {
    settings_.WriteConfigValue(section, key, QStringLiteral("1"));
}

bool SchemaMaintenance::TableExists(const QString& table) {
    try {
        // A failed check is shown on the status bar and counts as a missing table, so EnsureTable
        // goes on to create it.
        return db_.dialect().tableExists(db_, table);
    } catch (const SqlError& error) {
        messages_.ShowStatusText(error.text(), 0);
        return false;
    }
}

void SchemaMaintenance::RunSchemaStatement(const QString& statement) {
    // Only the value "1" makes schema errors go through ExecuteSql; any other value, or none, runs
    // them quietly.
    const bool loud = settings_.ReadWorkstationConfigValue(QStringLiteral("Database Islemleri"),
                                                           QStringLiteral("Teknik Hata Mesajlarini Uyar"),
                                                           QStringLiteral("0")) == QLatin1String("1");
    if (loud)
        statements_.ExecuteSql(statement);
    else
        statements_.ExecuteSqlQuietly(statement);
}

void SchemaMaintenance::CreateView(const QString& version, const QString& view, const QString& selectText,
                                   bool dropFirst, bool alwaysReportErrors) {
    // One marker per view and version, e.g. view V and version 2 give "V 2 Olusturuldu"; a new
    // version string runs the step again on a database that has the old one.
    const QString marker = view + QLatin1Char(' ') + version + QStringLiteral(" Olusturuldu");
    if (!UseSqlServer() || !MarkerIsOpen(kUpdates, marker))
        return;
    // Without the drop, CREATE VIEW over a view that already exists would fail, and the marker
    // would still be written.
    if (dropFirst)
        statements_.ExecuteSqlQuietly(QStringLiteral(" DROP VIEW IF EXISTS ") + view);
    const QString create = QStringLiteral(" CREATE VIEW ") + view + QStringLiteral(" AS \r\n") + selectText;
    // alwaysReportErrors ignores the workstation setting and always reports.
    if (alwaysReportErrors)
        statements_.ExecuteSql(create);
    else
        RunSchemaStatement(create);
    SetMarker(kUpdates, marker);
}

void SchemaMaintenance::EnsureTable(const QString& table, const QString& keyColumn,
                                    const QString& definitions) {
    const QString section = QStringLiteral("Guncelleme YeniTablolar");
    const QString marker = table + QStringLiteral(" Olusturuldu");
    if (!UseSqlServer() || !MarkerIsOpen(section, marker))
        return;
    // A table the database brought with it has its keys already: nothing to do, nothing to say.
    if (TableExists(table)) {
        SetMarker(section, marker);
        return;
    }
    // IF NOT EXISTS leaves a table alone that TableExists missed because its check failed.
    RunSchemaStatement(QStringLiteral("CREATE TABLE IF NOT EXISTS ") + table + QStringLiteral(" ( ") +
                       definitions + QStringLiteral(" )"));
    // Both a primary key and a unique constraint go on the same key column, named PK_ and IX_
    // followed by the table name.
    RunSchemaStatement(QStringLiteral("ALTER TABLE [") + table + QStringLiteral("] ADD CONSTRAINT PK_") +
                       table + QStringLiteral(" PRIMARY KEY ([") + keyColumn +
                       QStringLiteral("]), ADD CONSTRAINT IX_") + table + QStringLiteral(" UNIQUE ([") +
                       keyColumn + QStringLiteral("])"));
    SetMarker(section, marker);
}

void SchemaMaintenance::EnsureColumn(const QString& table, const QString& column, const QString& type) {
    const QString section = QStringLiteral("Guncelleme YeniAlanlar");
    // One marker per table and column, e.g. table A and column B give "A B Eklendi".
    const QString marker = table + QLatin1Char(' ') + column + QStringLiteral(" Eklendi");
    if (!UseSqlServer() || !MarkerIsOpen(section, marker))
        return;
    RunSchemaStatement(QStringLiteral("ALTER TABLE [") + table +
                       QStringLiteral("] ADD COLUMN IF NOT EXISTS ") + column + QLatin1Char(' ') + type);
    SetMarker(section, marker);
}

void SchemaMaintenance::EnsureFrameworkTables() {
    if (!UseSqlServer())
        return;
    // Each form table has its own marker in EnsureTable, so a table already present is only marked
    // and a new entry in the list still runs.
    for (const FrameworkTable& table : FrameworkTables::FormTables())
        EnsureTable(table.name, table.key, table.definitions);
}

void SchemaMaintenance::EnsureAccessTable() {
    const QString marker = QStringLiteral("ERISIM Tablosu 1Yaratildi");
    if (!UseSqlServer() || !MarkerIsOpen(kUpdates, marker))
        return;
    statements_.ExecuteSqlQuietly(FrameworkTables::CreateErisim());
    // The marker is written before the hotel table steps below, which run only while it is open;
    // on a database already marked they are not reached from here.
    SetMarker(kUpdates, marker);
    const FrameworkTable otel = FrameworkTables::Otel();
    EnsureTable(otel.name, otel.key, otel.definitions);
    const QList<std::pair<QString, QString>> columns{
        {QStringLiteral("OTELADI"), QStringLiteral("NVARCHAR(20)")},
        {QStringLiteral("UNVAN"), QStringLiteral("NVARCHAR(100)")},
        {QStringLiteral("ADRES"), QStringLiteral("NVARCHAR(100)")},
        {QStringLiteral("VD"), QStringLiteral("NVARCHAR(30)")},
        {QStringLiteral("VDNO"), QStringLiteral("NVARCHAR(15)")},
        {QStringLiteral("TEL"), QStringLiteral("NVARCHAR(20)")},
        {QStringLiteral("FAX"), QStringLiteral("NVARCHAR(20)")},
        {QStringLiteral("CEP"), QStringLiteral("NVARCHAR(20)")},
        {QStringLiteral("YETKILI"), QStringLiteral("NVARCHAR(30)")},
        {QStringLiteral("KISISAYI"), QStringLiteral("INT")},
    };
    for (const auto& [column, type] : columns)
        EnsureColumn(otel.name, column, type);
    // IF NOT EXISTS makes this a no-op on a USER table that already has USERID.
    statements_.ExecuteSqlQuietly(
        QStringLiteral("ALTER TABLE [USER] ADD COLUMN IF NOT EXISTS USERID INT IDENTITY(1,1) NOT NULL"));
}

// --- the setup database ---------------------------------------------------------------------

void SchemaMaintenance::EnsureSetupDatabase() {
    if (!UseSqlServer())
        return;
    // An existing setup database is left as it is, and its texts are not loaded again.
    if (db_.dialect().databaseExists(db_, SetupDatabaseName))
        return;
    // Texts are loaded only when this call made and opened the database.
    if (CreateSetupDatabase())
        LoadSetupTexts();
}

bool SchemaMaintenance::CreateSetupDatabase() {
    try {
        // If the dialect's creation fails and the database still does not exist, a plain CREATE
        // DATABASE is tried. Its failure is shown, but the open below decides the result either
        // way.
        db_.dialect().createDatabase(db_, SetupDatabaseName);
    } catch (const SqlError&) {
        // Another station starting at the same time made it and fills it: its tables and
        // rows are not made a second time beside that station's.
        if (db_.dialect().databaseExists(db_, SetupDatabaseName))
            return false;
        try {
            db_.exec(QStringLiteral("CREATE DATABASE ") + SetupDatabaseName);
        } catch (const SqlError& error) {
            messages_.ShowPlainMessage(QStringLiteral("Can not create ") + SetupDatabaseName +
                                       QStringLiteral(" Database. ") + error.text());
        }
    }
    try {
        // When the open fails, no tables are made and false keeps LoadSetupTexts from running.
        dbSetup_.open();
    } catch (const SqlError& error) {
        messages_.ShowPlainMessage(error.text());
        return false;
    }
    // Each statement runs alone, so one failure does not stop the rest.
    for (const QString& statement : FrameworkTables::SetupDatabaseStatements())
        RunSetupStatement(dbSetup_, statement);
    return true;
}

void SchemaMaintenance::RunSetupStatement(TVelmoraDB& connection, const QString& statement) {
    try {
        connection.exec(statement);
    } catch (const SqlError& error) {
        messages_.ShowPlainMessage(error.text());
    }
}

void SchemaMaintenance::LoadSetupTexts() {
    const QString script = home_.ProgramFolder(QStringLiteral("LANG")) + QStringLiteral("LANGSENT.sql");
    // A missing script is skipped without a message, and its statement errors are not shown
    // (showErrors false).
    if (QFileInfo::exists(script))
        RunScriptFile(script, &dbSetup_, false);
    // The counter of translation texts restarts 10 above the highest text loaded.
    RunSetupStatement(dbSetup_, QStringLiteral("DELETE FROM SAYACLAR WHERE TABLENAME = 'LANGSENT' "));
    RunSetupStatement(dbSetup_, QStringLiteral("INSERT INTO SAYACLAR VALUES('LANGSENT',1) "));
    // After the delete and insert leave one LANGSENT counter row, it is set to the highest id plus
    // 10; e.g. texts up to 4210 make it 4220.
    RunSetupStatement(dbSetup_, QStringLiteral("UPDATE SAYACLAR SET SIRANO = (SELECT MAX(LANGSENTID)+10 FROM "
                                               "LANGSENT) WHERE TABLENAME = 'LANGSENT' "));
}

// --- scripts ------------------------------------------------------------------------------------

void SchemaMaintenance::RunScriptFile(const QString& fileName, TVelmoraDB* connection, bool showErrors) {
    // A null connection runs the script on the hotel database.
    TVelmoraDB& target = connection ? *connection : db_;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        if (showErrors)
            messages_.ShowPlainMessage(fileName + QStringLiteral(": ") + file.errorString());
        return;
    }
    QTextStream in(&file);
    // The script is read as UTF-8 regardless of the system locale.
    in.setEncoding(QStringConverter::Utf8);
    QStringList batch;
    while (!in.atEnd()) {
        const QString line = in.readLine();
        // The GO line itself is never sent; the check is case-sensitive, so a lower-case "go" line
        // stays in the batch.
        if (!line.startsWith(QLatin1String("GO"))) {
            batch << line;
            continue;
        }
        try {
            // A batch's lines are joined with newlines; a failure is shown only when showErrors is
            // set, and the next batch still runs.
            target.exec(batch.join(QLatin1Char('\n')));
        } catch (const SqlError& error) {
            if (showErrors)
                messages_.ShowPlainMessage(error.text());
        }
        // The batch is emptied after a failed run too, so its lines are not sent again with the
        // next batch.
        batch.clear();
    }
}

// --- repairing tables ---------------------------------------------------------------------------

void SchemaMaintenance::RepairTable(TDDSet& dataSet) {
    const QString table = dataSet.eTableName;
    // q is shared: it is closed and pointed at the table only long enough to read the table's
    // field definitions.
    TDDSet& probe = statements_.q;
    probe.Close();
    probe.eTableName = table;
    probe.SetCommandText(QString());
    try {
        probe.Open();
    } catch (const std::exception& error) {
        // The error is shown together with the statement; the field loop below still runs on
        // whatever definitions probe has.
        const QString text = ErrorText(error);
        // The answer changes nothing: no table is created here.
        messages_.AskYesNoCancel(
            probe.CommandText() +
            statements_.TranslateText(QStringLiteral(" : Belirtilen Table Yok Yaratılsın mı ?")) +
            QLatin1Char('\r') + text);
    }
    QStringList existing;
    // Names are upper-cased so the comparison with the dataset's fields ignores case.
    for (int i = 0; i < probe.FieldCount(); ++i)
        existing << probe.FieldDef(i).name.toUpper();
    probe.Close();
    probe.eTableName.clear(); // q serves every other statement afterwards

    // Each column type is chosen per engine.
    const bool server = UseSqlServer();
    for (const TDDFieldDef& field : dataSet.PersistentFields) {
        if (existing.contains(field.name.toUpper()))
            continue;
        // An empty type means the field's kind has no column type; the field is reported and
        // skipped, and the others are still added.
        const QString type = TDDSet::ColumnTypeFor(field, server);
        if (type.isEmpty()) {
            messages_.ShowPlainMessage(
                statements_.TranslateText(QStringLiteral("Bu Alan Tipi Bulunamadı; Field Name :")) +
                field.name);
            continue;
        }
        TableColumnsCache::Forget();
        statements_.ExecuteSqlThird(QStringLiteral("ALTER TABLE [") + table + QStringLiteral("] ADD ") +
                                    field.name + QLatin1Char(' ') + type);
    }
    // The dataset is reopened only after every missing column has been tried.
    dataSet.Open();
}

void SchemaMaintenance::UpgradeUserTable(TDDSet& userDataSet) {
    const QString marker = QStringLiteral("User Tablosu 4Guncellendi");
    if (!MarkerIsOpen(kUpdates, marker))
        return;
    // Only missing columns are added: a table made by today's script has them all, and adding one
    // again is an error the status bar would show.
    const bool server = UseSqlServer();
    // USERID and ZNT are given different column types depending on UseSqlServer.
    const std::pair<QString, QString> columns[] = {
        {QStringLiteral("USERID"),
         server ? QStringLiteral("INT IDENTITY(1,1) NOT NULL") : QStringLiteral("COUNTER")},
        {QStringLiteral("ZNT"), server ? QStringLiteral("TINYINT") : QStringLiteral("SMALLINT")}};
    for (const auto& [column, type] : columns) {
        bool exists = false;
        try {
            // A failed check is shown on the status bar and counts as a missing column, so the
            // column is added and a duplicate error stays quiet.
            exists = db_.dialect().columnExists(db_, QStringLiteral("USER"), column);
        } catch (const SqlError& error) {
            messages_.ShowStatusText(error.text(), 0);
        }
        if (!exists)
            statements_.ExecuteSqlQuietly(QStringLiteral("ALTER TABLE [USER] ADD COLUMN ") + column +
                                          QLatin1Char(' ') + type);
    }
    // RepairTable then adds any other field userDataSet declares and reopens it, before the null
    // values are filled below.
    RepairTable(userDataSet);
    // Existing users get 1 in these columns wherever they are null, so rows made before the
    // columns existed get a value.
    const QStringList updates{QStringLiteral("UPDATE [USER] SET ZNT=1 WHERE ZNT IS NULL "),
                              QStringLiteral("UPDATE [USER] SET ZNT=1 WHERE ZNT IS NULL "),
                              QStringLiteral("UPDATE [USER] SET ZIDAVE=1 WHERE ZIDAVE IS NULL "),
                              QStringLiteral("UPDATE [USER] SET PERSONEL=1 WHERE PERSONEL IS NULL "),
                              QStringLiteral("UPDATE [USER] SET MUHASEBE=1 WHERE MUHASEBE IS NULL ")};
    for (const QString& update : updates)
        statements_.ExecuteSqlQuietly(update);
    // Written last, so an exception earlier leaves the step open for the next start.
    SetMarker(kUpdates, marker);
}
