/*
 * Builds and wires the shared data module, then reads its start-up values. The constructor creates
 * the helpers in dependency order: settings on the hotel connection, then the connector, trace,
 * statement log, statements, schema maintenance, translator and currency dataset. It then makes
 * its own connection and message service the defaults for every dataset. Start runs the private
 * readers in a fixed order, and each reader fills public fields from the settings store. The
 * destructor unhooks the message service and both connections, and it clears the dataset defaults
 * only while this object still owns them.
 */
#include "TFSDM.h"

#include "ActionTrace.h"
#include "Clock.h"
#include "DatabaseConnector.h"
#include "MessageService.h"
#include "SchemaMaintenance.h"
#include "SettingsStore.h"
#include "SqlDialect.h"
#include "SqlError.h"
#include "SqlStatements.h"
#include "StatementLog.h"
#include "StationHome.h"
#include "TDDSet.h"
#include "TextTranslator.h"
#include "WholeNumberSetting.h"

#include <QSysInfo>

namespace {
// The data module whose database the datasets use by default: only it takes that default back.
const TFSDM* s_defaultsOwner = nullptr;

// The text the LOGLISTESI view is created from in Start. USER and TABLE are bracketed so they are
// read as column names, and they are given other names in the view.
const QString kLogListView =
    QStringLiteral(" SELECT LOGID,TARIH,SAAT,[USER] AS KULLANICI,ISLEM,[TABLE] AS TABLOADI,"
                   "ICERIK1,KAYITNO,DEGISIKLIK FROM [LOG] ");
} // namespace

// db_ and dbSetup_ are declared before the unique_ptr members, so both connections already exist
// when the body hands them to the helpers built here.
TFSDM::TFSDM(MessageService& messages, const StationHome& home, const ApplicationProfile& profile,
             const QStringList& programParameters, QObject* parent)
    : QObject(parent), messages_(messages), home_(home), profile_(profile) {
    setObjectName(QStringLiteral("FSDM"));
    // The settings store must come first, because the connector and statements take it by
    // reference and the message service reads through it.
    settings_ = std::make_unique<SettingsStore>(db_, messages_, home_, profile_);
    messages_.setSettingsReader(settings_.get());
    connector_ =
        std::make_unique<DatabaseConnector>(db_, *settings_, messages_, home_, profile_, programParameters);
    connector_->attachHotelDatabase(db_);
    connector_->attachSetupDatabase(dbSetup_);
    trace_ = std::make_unique<ActionTrace>(home_);
    // CurrentUser is a public member of this object, passed before any login has filled it.
    log_ = std::make_unique<StatementLog>(messages_, CurrentUser);
    log_->Attach(db_);
    log_->Attach(dbSetup_);
    statements_ = std::make_unique<SqlStatements>(db_, messages_, *settings_, CurrentUser, *trace_);
    schema_ = std::make_unique<SchemaMaintenance>(db_, dbSetup_, *statements_, *settings_, messages_, home_);
    translator_ = std::make_unique<TextTranslator>(UserLanguage);
    // The lambda reads translator_ at each call, not when it is made, so a translator put in later
    // by SetTranslator reaches the messages, log and statements without wiring them again.
    const auto translate = [this](const QString& text) { return translator_->Translate(text); };
    messages_.setTranslator(translate);
    log_->TranslateText = translate;
    statements_->TranslateText = translate;
    currencies_ = std::make_unique<TDDSet>();
    currencies_->setObjectName(QStringLiteral("tDOVIZ"));
    currencies_->eTableName = QStringLiteral("DOVIZ");
    currencies_->SetConnection(&db_);
    currencies_->SetMessages(&messages_);
    // AfterOpen hands the opened currency dataset to FillEmptyCurrencyList, which adds the usual
    // codes only to an unfiltered, empty list.
    currencies_->AfterOpen = [this](TDDSet& currencies) { FillEmptyCurrencyList(currencies); };
    // The module constructed last becomes the owner, so destroying an earlier module leaves the
    // newer module's defaults in place.
    s_defaultsOwner = this;
    TDDSet::SetDefaults(&db_, &messages_);
}

TFSDM::~TFSDM() {
    // A module that no longer owns the defaults leaves them alone, because clearing them would cut
    // off the datasets of the current owner.
    if (s_defaultsOwner == this) {
        s_defaultsOwner = nullptr;
        TDDSet::SetDefaults(nullptr, nullptr);
    }
    messages_.setSettingsReader(nullptr);
    messages_.setTranslator({});
    // The statement log goes before the connections do.
    for (TVelmoraDB* connection : {&db_, &dbSetup_}) {
        connection->setWillExecuteHook({});
        connection->setExecuteCompleteHook({});
    }
    db_.close();
}

// Only the pointer is swapped; the translate lambdas already handed out keep working because they
// look translator_ up on every call.
void TFSDM::SetTranslator(std::unique_ptr<TextTranslator> translator) {
    translator_ = std::move(translator);
}

// The clock is asked on every call, so the date moves on past midnight during a long run.
QDate TFSDM::ProgramDate() const {
    return Clock::current().today();
}

// Every start-up reader goes through here. Flags compare the text with "1", so any other text,
// such as "true" or "yes", reads as off.
QString TFSDM::Setting(const QString& section, const QString& key, const QString& defaultValue) {
    return settings_->ReadConfigValue(section, key, defaultValue);
}

void TFSDM::Start() {
    // 1. report file kinds, the general query that raises no errors, the list row limit
    ReportFileExtensions = {QStringLiteral("RPR"), QStringLiteral("FR3"), QStringLiteral("FRF")};
    statements_->q.eDontExc = true;
    // This limit holds only until ReadReportAndSystemSettings replaces it with the configured one.
    ListRowLimit = QStringLiteral("1000");
    // 2. nobody is logged in; no database chosen for this run
    CurrentUser = CurrentUserState();
    connector_->settings().TemporaryDatabase.clear();
    // 3. where the database is
    settings_->setCacheEnabled(false);
    connector_->LoadDatabaseSettings();
    connector_->EnsureUsableDatabase();
    // 4. the record history view (the first statement: the server connects here)
    schema_->CreateView(QStringLiteral("2"), QStringLiteral("LOGLISTESI"), kLogListView, true, false);
    // 5. who and where
    NetworkUserName = qEnvironmentVariable("USER");
    HostName = QSysInfo::machineHostName();
    // 6. display and currency settings
    ReadDisplaySettings();
    EnsureLocalCurrency();
    MainCurrency = Setting(QStringLiteral("TL"), QStringLiteral("Ana Para Birimi"), QStringLiteral("TL"));
    // 7. language and folders
    if (UserLanguage.isEmpty())
        UserLanguage = QStringLiteral("tr");
    home_.ProgramFolder(QStringLiteral("LANG"));
    home_.ProgramFolder(QStringLiteral("TSR"));
    // 8. reports, rights, settings cache, lists, forms
    ReadReportAndSystemSettings();
    // 9. the framework's tables
    MaintainSchema();
    // 10. the statement log
    ReadStatementLogSettings();
}

void TFSDM::ReadDisplaySettings() {
    ExcelBackgroundColours =
        Setting(QStringLiteral("Excel"), QStringLiteral("Excelde Background Renkleri Kullan"),
                QStringLiteral("1")) == QLatin1String("1");
    // toInt gives 0 for text that is not a number, so a bad value falls back to option 0, the
    // first choice in the key's list.
    ListOutputType =
        settings_
            ->ReadWorkstationConfigValue(
                QStringLiteral("Printer"),
                QStringLiteral("Listeden Çıktı Türü (0:EkranI 1:EkranII 2:Excel 3:Dosya 5:XML 9:Yazici)"),
                QStringLiteral("0"))
            .toInt();
    const bool byNetworkUser =
        Setting(QStringLiteral("Menu"), QStringLiteral("Kullanıcı Tanımlı Raporlar Network User Name Gore"),
                QStringLiteral("0")) == QLatin1String("1");
    // For example, with the network-user switch off on a computer named DESK7, the file is the MNU
    // folder followed by DESK7.MNU.
    UserReportMenuFile = home_.ProgramFolder(QStringLiteral("MNU")) +
                         (byNetworkUser ? NetworkUserName : settings_->computerName()) +
                         QStringLiteral(".MNU");
    StdFormBold = Setting(QStringLiteral("Gorunum"), QStringLiteral("Std Formda Koyu Yazi"),
                          QStringLiteral("1")) == QLatin1String("1");
    // When the switch is off, StdFormFontSize stays 0, so forms keep their own size. A font text
    // that is not a number also gives 0.
    if (Setting(QStringLiteral("Gorunum"), QStringLiteral("Std Formda Yazi Buyuklugu Degissin"),
                QStringLiteral("1")) == QLatin1String("1"))
        StdFormFontSize =
            Setting(QStringLiteral("Gorunum"), QStringLiteral("Std Formda Yazi Fontu"), QStringLiteral("9"))
                .toInt();
}

// The local currency must have its row in DOVIZ; a failure here stops nothing.
void TFSDM::EnsureLocalCurrency() {
    // The code is upper-cased, so "tl" and "TL" look up and insert the same DOVIZ row.
    LocalCurrencyCode =
        Setting(QStringLiteral("TL"), QStringLiteral("TL Kodu"), QStringLiteral("TL")).toUpper();
    // Only SqlError is caught; any other exception still leaves Start.
    try {
        QSqlQuery found =
            db_.exec(QStringLiteral("SELECT KODU FROM DOVIZ WHERE KODU = ?"), {LocalCurrencyCode});
        const bool exists = found.next();
        // The select is finished before the INSERT runs on the same connection.
        found.finish();
        if (!exists)
            db_.exec(QStringLiteral("INSERT INTO DOVIZ (KODU,ADI) VALUES (?,'TURK LIRASI')"),
                     {LocalCurrencyCode});
    } catch (const SqlError&) {
    }
}

void TFSDM::FillEmptyCurrencyList(TDDSet& currencies) {
    // An empty result under a WHERE shows only that the filter matched nothing, so the defaults
    // are added only when an unfiltered list comes back empty.
    if (currencies.CommandText().contains(QStringLiteral(" WHERE "), Qt::CaseInsensitive) ||
        !currencies.IsEmpty())
        return;
    // Each row is posted on its own with only KODU set, which gives four rows.
    for (const char* code : {"TL", "USD", "EURO", "GBP"}) {
        currencies.Append();
        currencies.FieldByName(QStringLiteral("KODU")).SetValue(QString::fromLatin1(code));
        currencies.Post();
    }
    // This moves back to the first record, because the appends leave the cursor on the last one
    // added.
    currencies.First();
}

void TFSDM::ReadReportAndSystemSettings() {
    // This value comes from the database ini value, not from ReadConfigValue like the other
    // settings here.
    ReportSecondTitle = settings_->ReadDatabaseIniValue(QStringLiteral("Rapor Tasarim"),
                                                        QStringLiteral("Raporda Standart Unvan2"), QString());
    ReportShowSqlWithFilters = Setting(QStringLiteral("Rapor Tasarım"),
                                       QStringLiteral("Raporlarken SQL i Filitreleri ile Birlikte Göster"),
                                       QStringLiteral("0")) == QLatin1String("1");
    ReportOutputLocked =
        Setting(QStringLiteral("Rapor Tasarim"), QStringLiteral("Ekran Ciktisina Mudahale Edilemesin"),
                QStringLiteral("1")) == QLatin1String("1");
    NoRightMessage = Setting(QStringLiteral("Sistem"), QStringLiteral("Ozel Yetkiniz Yok Mesajı"), QString());
    SecurityActive = Setting(QStringLiteral("Yetkilendirme"), QStringLiteral("Güvenlik Sistemi Devrede"),
                             QStringLiteral("0")) == QLatin1String("1");
    // The cache is switched on for the read of its own switch, then as that says.
    settings_->setCacheEnabled(true);
    settings_->setCacheEnabled(Setting(QStringLiteral("Sistem"), QStringLiteral("Parametreleri Hafızada Tut"),
                                       QStringLiteral("1")) == QLatin1String("1"));
    QString problem;
    // On a refused value, problem is filled with a text that names the setting. The text is shown,
    // and Start goes on.
    ListRowLimit = WholeNumberSetting::RowLimit(
        Setting(QStringLiteral("DataSet"), QStringLiteral("Listelerde Std Kayit Sayisi"),
                QStringLiteral("1000")),
        QStringLiteral("1000"), QStringLiteral("DataSet / Listelerde Std Kayit Sayisi"), problem);
    if (!problem.isEmpty())
        messages_.ShowMessageDialog(problem);
    FormNameRecordMode = Setting(QStringLiteral("Sistem"), QStringLiteral("Form Adı Kaydet Modu"),
                                 QStringLiteral("0")) == QLatin1String("1");
    TabbedForms = Setting(QStringLiteral("Sistem"), QStringLiteral("MDI Sistem Std Olarak Aktif"),
                          QStringLiteral("1")) == QLatin1String("1");
}

void TFSDM::MaintainSchema() {
    // On any other server every schema step is skipped, while the earlier start-up steps have
    // already run.
    if (!schema_->UseSqlServer())
        return;
    // The functions the statements rely on (ISNULL, CHARINDEX, ...) exist in every server database.
    try {
        // A failure here is only shown in the status bar, and the table steps below still run.
        db_.dialect().installCompatibilityFunctions(db_);
    } catch (const SqlError& error) {
        messages_.ShowStatusText(error.text(), 0);
    }
    schema_->EnsureAccessTable();
    schema_->EnsureSetupDatabase();
    schema_->EnsureFrameworkTables();
}

void TFSDM::ReadStatementLogSettings() {
    log_->LongStatementLogOn = Setting(QStringLiteral("Sistem"), QStringLiteral("UZUNSQL Log tutma aktif"),
                                       QStringLiteral("0")) == QLatin1String("1");
    bool ok = false;
    // A value that is not a number, such as "abc", falls back to 3 seconds, while "0" is accepted
    // as written.
    const int seconds = Setting(QStringLiteral("Sistem"),
                                QStringLiteral("UZUNSQL logu icin alt limit (3 sn.)"), QStringLiteral("3"))
                            .toInt(&ok);
    log_->LongStatementSeconds = ok ? seconds : 3;
    ListContentBold =
        Setting(QStringLiteral("Sistem"), QStringLiteral("Ekranda Listeler Koyu Formatta Gorunsun"),
                QStringLiteral("0")) == QLatin1String("1");
}
