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
class TextTranslator;

class TFSDM : public QObject {
    Q_OBJECT
public:
    // programParameters: the command line after the program name (database or file).
    TFSDM(MessageService& messages, const StationHome& home, const ApplicationProfile& profile,
          const QStringList& programParameters = {}, QObject* parent = nullptr);
    ~TFSDM() override;

    // Runs the start-up steps in their order. Called once, after the connector is set up.
    void Start();

    TVelmoraDB& DB() { return db_; }
    TVelmoraDB& DBSetup() { return dbSetup_; }
    MessageService& Messages() { return messages_; }
    SettingsStore& Settings() { return *settings_; }
    DatabaseConnector& Connector() { return *connector_; }
    SqlStatements& Statements() { return *statements_; }
    SchemaMaintenance& Schema() { return *schema_; }
    StatementLog& Log() { return *log_; }
    ActionTrace& Trace() { return *trace_; }
    const StationHome& Home() const { return home_; }
    const ApplicationProfile& Profile() const { return profile_; }
    // The currency list (table DOVIZ); filled with the usual currencies when found empty.
    TDDSet& tDOVIZ() { return *currencies_; }
    // The program's texts in the user's language; the messages, the statements and their
    // log and the forms all ask it.
    const TextTranslator& Translator() const { return *translator_; }
    // Another translator in place of the one that answers every text as written.
    void SetTranslator(std::unique_ptr<TextTranslator> translator);

    // The working date: in this program always today.
    QDate ProgramDate() const;

    // --- login state (filled by the login) -------------------------------------------------
    CurrentUserState CurrentUser;
    bool SecurityActive = false;
    QString UserLanguage;
    QString NetworkUserName;
    QString HostName;
    // The key of the record last picked or saved in a standard form, for whoever opened it.
    QString SelectedRecordKey;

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

    MessageService& messages_;
    const StationHome& home_;
    const ApplicationProfile& profile_;
    TVelmoraDB db_;
    TVelmoraDB dbSetup_;
    std::unique_ptr<SettingsStore> settings_;
    std::unique_ptr<DatabaseConnector> connector_;
    std::unique_ptr<ActionTrace> trace_;
    std::unique_ptr<StatementLog> log_;
    std::unique_ptr<SqlStatements> statements_;
    std::unique_ptr<SchemaMaintenance> schema_;
    std::unique_ptr<TDDSet> currencies_;
    std::unique_ptr<TextTranslator> translator_;
};
