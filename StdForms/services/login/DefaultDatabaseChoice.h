#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class DatabaseSelection;
struct LoginContext;

// What the database operations dialog does: it chooses the default hotel database
// (a file of the DB folder, or a database on a server with its login) and creates
// new databases on the server. The dialog keeps its edits in the fields below and
// calls the operations; a check that fails throws InputFailure.
class DefaultDatabaseChoice {
public:
    enum Page { FilePage = 0, ServerPage = 1 };

    DefaultDatabaseChoice(LoginContext& context, DatabaseSelection& selection);

    // The dialog's edits.
    int page = ServerPage;
    QString server;
    QString login;
    QString password;
    // The server's databases once listed; empty while the list is not open.
    std::optional<QStringList> databases;

    // When the dialog shows: the edits from the settings; on the server page the list at once
    // when a server is known. Without a server, a database file of the home is offered first.
    void Prepare();
    // The database to put the list on: "Database Name" of the settings.
    QString InitialDatabase();
    // The file to put the file list on: the file of "Veri Tabanı Dosyası".
    QString InitialFile();
    // The database files of the DB folder.
    QStringList DatabaseFiles() const;

    // "Show &DBs ": lists the server's databases; an error is shown and leaves the list closed.
    void ShowDatabases();
    // "&Select" with the chosen database (list row or file name); true when it was made the
    // default and the dialog closes.
    bool Select(const QString& chosen);
    // "Create": a new database of that name; true when the dialog closes. A name the list
    // already holds is emptied.
    bool Create(QString& newName, const std::function<void()>& progressStep = {});

    // Edit names the failures send the focus to.
    static inline const QString ServerEdit = QStringLiteral("edServer");
    static inline const QString NewNameEdit = QStringLiteral("edYeniAd");

private:
    void CheckServerAndLogin();
    // Lists the server's databases; the failure's text, empty when they are listed.
    QString ListDatabases();
    void WriteServerSettings();
    void UseChangedDatabase();

    LoginContext& ctx_;
    DatabaseSelection& selection_;
};
