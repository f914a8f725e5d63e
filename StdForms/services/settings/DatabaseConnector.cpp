/*
 * Decides which hotel database the program uses and writes the connection text before each
 * connect. Settings come from the command line when parameters were given; otherwise they come
 * from the database settings file, with defaults derived from a local server cluster. A missing or
 * unusable database sends the user to the database operations dialog, and the program ends when
 * that is refused or not possible. settings_ is the state shared between loading the settings and
 * building the connection text.
 */
#include "DatabaseConnector.h"

#include "ApplicationProfile.h"
#include "ConnectionString.h"
#include "DatabaseOperations.h"
#include "DatabaseSettings.h"
#include "HotelDatabaseCheck.h"
#include "MessageService.h"
#include "SettingsStore.h"
#include "StationHome.h"
#include "TVelmoraDB.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

namespace {

// pg_lsclusters gets five seconds. A hang, or a command that fails to start, gives an empty
// listing, which makes DefaultSqlServerName empty.
QString runClusterListing() {
    QProcess process;
    process.start(QStringLiteral("pg_lsclusters"), {QStringLiteral("--no-header")});
    if (!process.waitForFinished(5000)) {
        process.kill();
        process.waitForFinished();
        return {};
    }
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

// RAII marker of the connection whose before-connect hook runs.
class Connecting {
public:
    // The destructor restores the previous value even when the hook throws.
    Connecting(SqlConnection*& slot, SqlConnection& connection) : slot_(slot), previous_(slot) {
        slot = &connection;
    }
    ~Connecting() { slot_ = previous_; }

private:
    SqlConnection*& slot_;
    SqlConnection* previous_;
};

} // namespace

// By default, endProgram_ exits with status 0 and clusterListing_ runs pg_lsclusters.
DatabaseConnector::DatabaseConnector(TVelmoraDB& db, SettingsStore& settings, MessageService& messages,
                                     const StationHome& home, const ApplicationProfile& profile,
                                     QStringList programParameters)
    : db_(db), store_(settings), messages_(messages), home_(home), profile_(profile),
      parameters_(std::move(programParameters)), endProgram_([] { std::exit(0); }),
      clusterListing_(runClusterListing) {}

void DatabaseConnector::attachHotelDatabase(TVelmoraDB& connection) {
    // The marker tells LoadDatabaseSettings not to close the connection that is being opened.
    connection.setBeforeConnect([this, &connection](SqlConnection&) {
        const Connecting marker(connecting_, connection);
        LoadDatabaseSettings();
        ApplyConnectionString(connection);
    });
}

void DatabaseConnector::attachSetupDatabase(TVelmoraDB& connection) {
    connection.setBeforeConnect([this, &connection](SqlConnection&) {
        // A file database leaves the setup connection's text unchanged.
        if (settings_.UseSqlServer)
            BuildConnectionString(connection, setupDatabaseName());
    });
}

QString DatabaseConnector::readIni(const QString& section, const QString& key, const QString& defaultValue) {
    return store_.ReadDatabaseIniValue(section, key, defaultValue);
}

void DatabaseConnector::LoadDatabaseSettings() {
    // Elsewhere than in its own connect, the hotel connection closes and reopens on next use.
    if (connecting_ != &db_)
        db_.close();
    if (parameters_.isEmpty())
        loadFromSettingsFile();
    else
        loadFromCommandLine();
}

void DatabaseConnector::loadFromSettingsFile() {
    // Any value other than "1" selects a file database.
    settings_.UseSqlServer = readIni(QStringLiteral("Database"), QStringLiteral("SQL Server 2000"),
                                     QStringLiteral("1")) == QStringLiteral("1");
    // The local server is looked for only when the file leaves a value to its default.
    settings_.ServerName =
        store_.ReadDatabaseIniValue(DatabaseSettings::IniServerSection, QStringLiteral("Server Name"),
                                    [this] { return DefaultSqlServerName(); });
    settings_.SqlPassword = store_.ReadDatabaseIniValue(
        DatabaseSettings::IniServerSection, QStringLiteral("Numeric Pswd Encrypted"), [this] {
            // The demo server's password is a setting of its own and belongs to that server only.
            return onLocalDemoServer()
                       ? readIni(DatabaseSettings::IniServerSection, QStringLiteral("Demo Server Password"),
                                 QStringLiteral("47385926"))
                       : QString();
        });
    // The demo server's role goes with its password; any other server gets the login its own
    // client library would use.
    settings_.LoginName =
        store_.ReadDatabaseIniValue(DatabaseSettings::IniServerSection, QStringLiteral("Login Name"), [this] {
            return onLocalDemoServer() ? demoServerLogin() : defaultServerLogin();
        });
    readIni(QStringLiteral("Otel"), QStringLiteral("Program Tarihi Gece Raporu Alınca Değişsin"),
            QStringLiteral("1"));

    if (settings_.UseSqlServer) {
        settings_.DefaultDatabase =
            readIni(DatabaseSettings::IniServerSection, QStringLiteral("Database Name"), QString());
        // While a database is being chosen, only the values are loaded; no dialog or demo creation
        // starts again from inside it.
        if (choosingDatabase_)
            return;
        // With no server name (none in the file and no local cluster), the dialog opens. A server
        // without a database name gets the demo database, whose name is read back after it is
        // created.
        if (settings_.ServerName.isEmpty()) {
            if (!showDatabaseDialog())
                endProgram_();
        } else if (settings_.DefaultDatabase.isEmpty()) {
            createDemoDatabase();
            settings_.DefaultDatabase =
                readIni(DatabaseSettings::IniServerSection, QStringLiteral("Database Name"), QString());
        }
        return;
    }
    settings_.DefaultDatabase = readIni(profile_.databaseSection, QStringLiteral("Veri Tabanı Dosyası"),
                                        QStringLiteral("DB/VELMORA.db"));
    // The file is looked up under the station home; if it is missing, the dialog opens, and the
    // program ends when the dialog is refused.
    if (!choosingDatabase_ && !QFileInfo::exists(home_.filePath(settings_.DefaultDatabase)) &&
        !showDatabaseDialog())
        endProgram_();
}

// An empty server name never matches; a match needs the cluster listing to give a port.
bool DatabaseConnector::onLocalDemoServer() const {
    return !settings_.ServerName.isEmpty() &&
           settings_.ServerName.compare(DefaultSqlServerName(), Qt::CaseInsensitive) == 0;
}

bool DatabaseConnector::showDatabaseDialog() {
    // Gives false when there is no operations object, which callers treat like a cancelled dialog.
    return operations_ && operations_->ShowDatabaseOperationsDialog();
}

// Loops until the check reports no problem: each pass closes the connection, shows the problem and
// lets the user choose again. When the program was started with parameters, there is no dialog and
// the program ends. The returns after endProgram_ matter when it does not exit.
void DatabaseConnector::EnsureUsableDatabase() {
    for (;;) {
        const QString problem = HotelDatabaseCheck::Problem(db_);
        if (problem.isEmpty())
            return;
        db_.close();
        if (!parameters_.isEmpty()) {
            messages_.ShowError(problem + QStringLiteral("\n\n") + commandLineAdvice());
            endProgram_();
            return;
        }
        messages_.ShowError(problem + QStringLiteral("\n\n") +
                            QStringLiteral("Açılacak pencerede çalışılacak veritabanını seçin."));
        if (!showDatabaseDialog()) {
            endProgram_();
            return;
        }
    }
}

QString DatabaseConnector::commandLineAdvice() const {
    const QString ends = QStringLiteral("Program kapanacak.");
    if (settings_.UseSqlServer)
        return ends;
    return messages_.translated(
               QStringLiteral("Database db/velmora.db seklinde Exe den sonra yazılmalıdır.")) +
           QLatin1Char('\n') + ends;
}

void DatabaseConnector::createDemoDatabase() {
    // One attempt per run: the creation itself reads these settings again, and a failed
    // creation must not be retried at every connect.
    if (demoCreationTried_ || !operations_)
        return;
    demoCreationTried_ = true;
    if (operations_->CreateSqlDatabase(demoDatabaseName()))
        store_.WriteDatabaseIniValue(DatabaseSettings::IniServerSection, QStringLiteral("Database Name"),
                                     demoDatabaseName());
    else
        messages_.ShowPlainMessage(
            QStringLiteral("Örnek veritabanı %1 oluşturulamadı.").arg(demoDatabaseName()));
}

void DatabaseConnector::loadFromCommandLine() {
    const QString first = parameters_.value(0);
    // A first parameter that does not end in .db means server mode, with database, server, login
    // and password in that order; missing ones become empty.
    if (!first.endsWith(QStringLiteral(".db"), Qt::CaseInsensitive)) {
        settings_.UseSqlServer = true;
        settings_.DefaultDatabase = first;
        settings_.ServerName = parameters_.value(1);
        settings_.LoginName = parameters_.value(2);
        settings_.SqlPassword = parameters_.value(3);
        return;
    }
    settings_.UseSqlServer = false;
    // A name that exists under DB/ in the station home but not in the working folder is kept as
    // "DB/<name>"; otherwise it is made absolute from the working folder.
    const QString path = StationHome::withSlashes(first);
    // A file found nowhere keeps the name as typed, so that the start-up's message names it.
    if (QFileInfo::exists(home_.filePath(QStringLiteral("DB/") + path)) && !QFileInfo::exists(path))
        settings_.DefaultDatabase = QStringLiteral("DB/") + path;
    else
        settings_.DefaultDatabase = QFileInfo(path).absoluteFilePath();
}

void DatabaseConnector::ApplyConnectionString(TVelmoraDB& connection) {
    // A temporary database name is used without reloading the settings.
    QString name = settings_.TemporaryDatabase;
    if (name.isEmpty()) {
        LoadDatabaseSettings();
        name = settings_.DefaultDatabase;
    }
    BuildConnectionString(connection, name);
}

void DatabaseConnector::BuildConnectionString(TVelmoraDB& connection, const QString& databaseName) {
    connection.close();
    // The connection is closed first, so the new text takes effect at its next open.
    connection.setConnectionString(
        settings_.UseSqlServer ? ConnectionString::forServer(settings_.LoginName, settings_.SqlPassword,
                                                             databaseName, settings_.ServerName)
                               : ConnectionString::forFile(home_.filePath(databaseName)));
}

// For the line "16 zivuzaro 5433 online ..." this gives 5433; no such line, or a non-numeric port,
// gives 0.
int DatabaseConnector::zivuzaroPort(const QString& clusterListing) {
    // Columns: version, cluster, port, status, owner, data folder, log file.
    for (const QString& line : clusterListing.split(u'\n')) {
        const QStringList columns = line.simplified().split(u' ');
        if (columns.size() >= 3 && columns[1] == QStringLiteral("zivuzaro"))
            return columns[2].toInt();
    }
    return 0;
}

QString DatabaseConnector::DefaultSqlServerName() const {
    // The listing runs once and is cached even when it is empty, so later calls do not start the
    // process again.
    if (!clusterListingResult_)
        clusterListingResult_ = clusterListing_();
    const int port = zivuzaroPort(*clusterListingResult_);
    if (port <= 0)
        return {};
    // For example, computer name "host1" and port 5433 give "host1:5433", which parameters() maps
    // back to this computer.
    return store_.computerName() + u':' + QString::number(port);
}

// Takes the raw text after "Data Source=" up to the next ';', without the unquoting that
// ConnectionString applies.
QString DatabaseConnector::DatabaseDisplayName() const {
    const QString text = db_.ConnectionString();
    const QString marker = QStringLiteral("Data Source=");
    const qsizetype at = text.indexOf(marker);
    if (text.isEmpty() || at < 0)
        return QStringLiteral("No Database Selected");
    const qsizetype start = at + marker.size();
    const qsizetype end = text.indexOf(u';', start);
    return end < 0 ? QString() : text.mid(start, end - start);
}

// Server texts give the catalog; file texts give only the file name of the data source.
QString DatabaseConnector::ConnectionDatabaseName(const TVelmoraDB& connection) {
    const QString text = connection.ConnectionString();
    const QString database = ConnectionString::item(text, QStringLiteral("Initial Catalog"));
    if (!database.isEmpty())
        return database;
    return QFileInfo(ConnectionString::item(text, QStringLiteral("Data Source"))).fileName();
}

// Removes the setup database from a server's list, comparing names without regard to case.
QStringList DatabaseConnector::hotelDatabases(QStringList names) {
    names.removeIf(
        [](const QString& name) { return name.compare(setupDatabaseName(), Qt::CaseInsensitive) == 0; });
    return names;
}

// The role the server's own client library would log in as: PGUSER, else the name of the
// user running the program.
QString DatabaseConnector::defaultServerLogin() {
    const QString fromEnvironment = qEnvironmentVariable("PGUSER");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    // Without PGUSER, the effective user's account name is used; with no account entry, the login
    // is empty.
    const passwd* user = getpwuid(geteuid());
    return user ? QString::fromLocal8Bit(user->pw_name) : QString();
}
