#pragma once

#include "DatabaseSettings.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class DatabaseOperations;
class MessageService;
class SettingsStore;
class SqlConnection;
class StationHome;
class TVelmoraDB;
struct ApplicationProfile;

// Where the hotel database is and how to reach it. The settings come from the command line or
// from Database.Ini, and are read again at every connect (through the connections'
// before-connect hook), so a change of the file or of the chosen database takes effect at
// the next connect.
//
// Command line: a first parameter ending in ".db" names a database file (in the current
// folder, else in DB/ of the station home); otherwise the parameters are database, server,
// login and password. Database.Ini is then not read, and a database that cannot be used ends
// the program after its message.
class DatabaseConnector {
public:
    DatabaseConnector(TVelmoraDB& db, SettingsStore& settings, MessageService& messages,
                      const StationHome& home, const ApplicationProfile& profile,
                      QStringList programParameters = {});

    DatabaseSettings& settings() { return settings_; }
    const DatabaseSettings& settings() const { return settings_; }

    // The database dialog and server database creation; without them an unusable
    // configuration ends the program.
    void setDatabaseOperations(DatabaseOperations* operations) { operations_ = operations; }
    // Ends the program at once, without a message (when the database dialog is cancelled).
    void setProgramEnd(std::function<void()> endProgram) { endProgram_ = std::move(endProgram); }
    const std::function<void()>& programEnd() const { return endProgram_; }
    // While the database dialog is open, reading the settings neither opens the dialog again
    // nor creates the demo database: what the dialog does is the user's choice.
    void setChoosingDatabase(bool choosing) { choosingDatabase_ = choosing; }
    // The output of pg_lsclusters; replaceable for tests.
    void setClusterListing(std::function<QString()> listing) {
        clusterListing_ = std::move(listing);
        clusterListingResult_.reset();
    }

    // Makes db (and the data modules' other hotel connections) build their connection at every open.
    void attachHotelDatabase(TVelmoraDB& connection);
    // The setup database (translations) on the same server; a database file has none.
    void attachSetupDatabase(TVelmoraDB& connection);

    void LoadDatabaseSettings();
    // Before the start-up works in the database: when it cannot be opened or has no hotel
    // tables, one error message says what failed and what to do; then the database dialog
    // (a database of Database.Ini) or the end of the program (one named on the command line,
    // or the dialog cancelled).
    void EnsureUsableDatabase();
    // Builds the connection of the chosen database: the one of this run, else the default.
    void ApplyConnectionString(TVelmoraDB& connection);
    void BuildConnectionString(TVelmoraDB& connection, const QString& databaseName);
    // The local "zivuzaro" PostgreSQL cluster as computer name and port; empty without one.
    QString DefaultSqlServerName() const;
    // "No Database Selected", or the text of the hotel connection's Data Source.
    QString DatabaseDisplayName() const;
    // The connection's database, or else the file name of its Data Source.
    static QString ConnectionDatabaseName(const TVelmoraDB& connection);

    // The port of the cluster named "zivuzaro" in pg_lsclusters output; 0 without one.
    static int zivuzaroPort(const QString& clusterListing);

    // The login proposed for a server other than the local demo server: PGUSER, else the user
    // running the program.
    static QString defaultServerLogin();
    static QString demoServerLogin() { return QStringLiteral("SA"); }
    static QString setupDatabaseName() { return QStringLiteral("VODAZADIDE"); }
    // The hotel databases among a server's databases: the setup database holds the
    // translations, no hotel, and is not offered.
    static QStringList hotelDatabases(QStringList names);
    static QString demoDatabaseName() { return QStringLiteral("RIZIVEZER"); }

private:
    void loadFromCommandLine();
    void loadFromSettingsFile();
    void createDemoDatabase();
    bool showDatabaseDialog();
    bool onLocalDemoServer() const;
    QString commandLineAdvice() const;
    QString readIni(const QString& section, const QString& key, const QString& defaultValue);

    TVelmoraDB& db_;
    SettingsStore& store_;
    MessageService& messages_;
    const StationHome& home_;
    const ApplicationProfile& profile_;
    QStringList parameters_;
    DatabaseSettings settings_;
    DatabaseOperations* operations_ = nullptr;
    std::function<void()> endProgram_;
    std::function<QString()> clusterListing_;
    // Asked once per run: every (re)connect reads the settings again, and the listing starts a program.
    mutable std::optional<QString> clusterListingResult_;
    SqlConnection* connecting_ = nullptr; // the connection whose before-connect hook is running
    bool demoCreationTried_ = false;
    bool choosingDatabase_ = false;
};
