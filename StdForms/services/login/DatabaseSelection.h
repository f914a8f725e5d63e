#pragma once

#include "DatabaseOperations.h"
#include "TVelmoraDB.h"

#include <QString>
#include <functional>

class DatabaseWindows;
class PasswordChecks;
class StatusLine;
struct LoginContext;

// Which hotel database the station works in: the default that every start opens
// (chosen in the database operations dialog), another one for this run only, and
// new hotel databases made on the server from the creation script DB/dbscript.sql.
class DatabaseSelection : public DatabaseOperations {
public:
    DatabaseSelection(LoginContext& context, PasswordChecks& passwords, StatusLine& status);
    void setWindows(DatabaseWindows* windows) { windows_ = windows; }

    // "Açılışta Varsayılan Otel Veritabanını Değiştir": the system password, then the dialog.
    void ChangeDefaultDatabase();
    // "Otel Veritabanını Değiştir" (after the system password): another database until the program ends.
    void SelectHotelDatabase();
    // A new database on the server; true when a database of that name exists afterwards.
    // An empty name is asked for.
    bool CreateSqlDatabase(const QString& name) override;
    // True when the server lists a database of that name; false on any error.
    bool SqlDatabaseExists(const QString& name);
    // The database operations dialog; a change of database looks the logged-in user up again.
    bool ShowDatabaseOperationsDialog() override;

    // After the hotel database changed: the rights switch and the status line follow it.
    void AfterDatabaseChange();
    // The logged-in user in the newly opened database: his group, name and rights level
    // there, or the login form when he is not there (or his password differs).
    void LookUpUserAgain();

    static QString DemoDatabaseName() { return QStringLiteral("RIZIVEZER"); }
    static QString InvalidNameText() {
        return QStringLiteral(
            "Veritabanı adı yalnızca harf, rakam ve alt çizgi içerebilir ve rakamla başlayamaz.");
    }

private:
    void ConnectServer(const QString& database);
    void RunCreationScript(const QString& name);
    void InstallCompatibilityFunctions(const QString& name);
    void ReportCreation(const QString& name, bool created);
    void ReopenHotelDatabase();
    void WaitCursor(bool on);

    LoginContext& ctx_;
    PasswordChecks& passwords_;
    StatusLine& status_;
    DatabaseWindows* windows_ = nullptr;
    TVelmoraDB server_; // server-level work: does a database exist, create one
};
