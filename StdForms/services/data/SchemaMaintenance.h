#pragma once
// Brings the framework's own tables, columns and views up to date on the server
// database without an installer, and creates the setup database that holds the
// translation tables. Each one-time step is remembered as a marker in CONFIG so
// that it runs once per database.
#include <QString>

class MessageService;
class SettingsStore;
class SqlStatements;
class StationHome;
class TDDSet;
class TVelmoraDB;

class SchemaMaintenance {
public:
    SchemaMaintenance(TVelmoraDB& db, TVelmoraDB& dbSetup, SqlStatements& statements, SettingsStore& settings,
                      MessageService& messages, const StationHome& home);

    // The setup database on the same server.
    QString SetupDatabaseName = QStringLiteral("VODAZADIDE");

    void CreateView(const QString& version, const QString& view, const QString& selectText, bool dropFirst,
                    bool alwaysReportErrors);
    // definitions: the column list, in T-SQL types.
    void EnsureTable(const QString& table, const QString& keyColumn, const QString& definitions);
    void EnsureColumn(const QString& table, const QString& column, const QString& type);
    void EnsureFrameworkTables();
    void EnsureAccessTable();
    void EnsureSetupDatabase();
    // Makes the setup database and its tables; false when it could not be opened or another
    // station starting at the same time made it first (that station fills it).
    bool CreateSetupDatabase();
    void LoadSetupTexts();
    // Runs a script batch by batch; a line starting with "GO" ends a batch. Lines after
    // the last "GO" line are not run. connection nullptr: DB.
    void RunScriptFile(const QString& fileName, TVelmoraDB* connection, bool showErrors);
    // Adds the columns of the dataset's fields that its table lacks, then opens it.
    void RepairTable(TDDSet& dataSet);
    // The login form's one-time upgrade of the USER table; userDataSet declares its fields.
    void UpgradeUserTable(TDDSet& userDataSet);

    // Whether the hotel database is on the server (the schema steps work there only).
    bool UseSqlServer() const;

private:
    bool MarkerIsOpen(const QString& section, const QString& key);
    void SetMarker(const QString& section, const QString& key);
    bool TableExists(const QString& table);
    // Runs a schema statement loudly or quietly as the workstation setting asks.
    void RunSchemaStatement(const QString& statement);
    // Runs a statement of the setup database; a failure is shown and the next one tried.
    void RunSetupStatement(TVelmoraDB& connection, const QString& statement);

    TVelmoraDB& db_;
    TVelmoraDB& dbSetup_;
    SqlStatements& statements_;
    SettingsStore& settings_;
    MessageService& messages_;
    const StationHome& home_;
};
