#pragma once
// The shared data module: one object, reachable from everywhere, that owns the
// connections to the hotel and setup databases, the settings store, the statement
// operations and their datasets, schema maintenance and the login state for the
// whole run. Creating it loads the database settings and runs the start-up steps
// (settings, currency row, folders, schema maintenance, statement log settings).
#include "ApplicationProfile.h"
#include "CurrentUserState.h"
#include "TVelmoraDB.h"

#include <QObject>
#include <QStringList>
#include <memory>

class ActionTrace;
class DatabaseConnector;
class MessageService;
class SchemaMaintenance;
class SettingsStore;
class SqlStatements;
class StatementLog;
class StationHome;
class TDDSet;

class TFSDM : public QObject {
    Q_OBJECT
public:
    // programParameters: the command line after the program name (database or file).
    TFSDM(MessageService& messages, const StationHome& home, const ApplicationProfile& profile,
          const QStringList& programParameters = {}, QObject* parent = nullptr);
    ~TFSDM() override;

    // Runs the start-up steps in their order. Called once, after the connector is set up.
    void Start();

    TVelmoraDB& DB() { return m_db; }
    TVelmoraDB& DBSetup() { return m_dbSetup; }
    MessageService& Messages() { return m_messages; }
    SettingsStore& Settings() { return *m_settings; }
    DatabaseConnector& Connector() { return *m_connector; }
    SqlStatements& Statements() { return *m_statements; }
    SchemaMaintenance& Schema() { return *m_schema; }
    StatementLog& Log() { return *m_log; }
    ActionTrace& Trace() { return *m_trace; }
    const StationHome& Home() const { return m_home; }
    const ApplicationProfile& Profile() const { return m_profile; }
    // The currency list (table DOVIZ); filled with the usual currencies when found empty.
    TDDSet& tDOVIZ() { return *m_currencies; }

    // The working date: in this program always today.
    QDate ProgramDate() const;

    // --- login state (filled by the login) -------------------------------------------------
    CurrentUserState CurrentUser;
    bool SecurityActive = false;
    QString UserLanguage;
    QString NetworkUserName;
    QString HostName;

    // --- values read at start-up -----------------------------------------------------------
    QStringList ReportFileExtensions;
    QString ListRowLimit = QStringLiteral("1000");
    bool ExcelBackgroundColours = true;
    int ListOutputType = 0;
    QString UserReportMenuFile;
    bool StdFormBold = true;
    int StdFormFontSize = 0; // 0: the form's own size
    QString LocalCurrencyCode;
    QString MainCurrency;
    QString ReportSecondTitle;
    bool ReportShowSqlWithFilters = false;
    bool ReportOutputLocked = true;
    QString NoRightMessage;
    bool FormNameRecordMode = false;
    bool TabbedForms = true;
    bool ListContentBold = false;

private:
    void ReadDisplaySettings();
    void EnsureLocalCurrency();
    void ReadReportAndSystemSettings();
    void MaintainSchema();
    void ReadStatementLogSettings();
    void FillEmptyCurrencyList(TDDSet& currencies);
    QString Setting(const QString& section, const QString& key, const QString& defaultValue);

    MessageService& m_messages;
    const StationHome& m_home;
    const ApplicationProfile& m_profile;
    TVelmoraDB m_db;
    TVelmoraDB m_dbSetup;
    std::unique_ptr<SettingsStore> m_settings;
    std::unique_ptr<DatabaseConnector> m_connector;
    std::unique_ptr<ActionTrace> m_trace;
    std::unique_ptr<StatementLog> m_log;
    std::unique_ptr<SqlStatements> m_statements;
    std::unique_ptr<SchemaMaintenance> m_schema;
    std::unique_ptr<TDDSet> m_currencies;
};
