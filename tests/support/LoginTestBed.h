#pragma once

#include "ApplicationProfile.h"
#include "DatabaseWindows.h"
#include "LoginServices.h"
#include "ManualClock.h"
#include "ScriptedMessageService.h"
#include "StationHome.h"
#include "TFSDM.h"
#include "TestDatabase.h"

#include <QList>
#include <QQueue>
#include <QTemporaryDir>
#include <memory>
#include <optional>

// The windows of the database operations, answered from a script; records what was opened.
class ScriptedDatabaseWindows : public DatabaseWindows {
public:
    QQueue<bool> dialogResults;
    QQueue<std::optional<QString>> serverChoices;
    QQueue<std::optional<QString>> fileChoices;
    QStringList listedDatabases; // what the last server database list showed
    int dialogs = 0;
    int logins = 0;
    std::function<bool()> onLogin; // what the login form does; nothing by default

    std::function<bool()> onDialog; // what the database dialog does; else the next scripted result

    bool ShowDatabaseOperations() override {
        ++dialogs;
        if (onDialog)
            return onDialog();
        return dialogResults.isEmpty() ? false : dialogResults.dequeue();
    }
    std::optional<QString> PickServerDatabase(const QStringList& names) override {
        listedDatabases = names;
        return serverChoices.isEmpty() ? std::nullopt : serverChoices.dequeue();
    }
    std::optional<QString> PickDatabaseFile(const QString&) override {
        return fileChoices.isEmpty() ? std::nullopt : fileChoices.dequeue();
    }
    bool ShowLogin() override {
        ++logins;
        return onLogin ? onLogin() : false;
    }
};

// A started shared data module on a fresh hotel database of the test's engine, with the
// login services, scripted messages and scripted windows. Database.Ini points at the
// test database, as the database dialog would have written it.
class LoginTestBed {
public:
    LoginTestBed();
    ~LoginTestBed();

    static bool OnServer() { return TestDatabase::engine() == SqlEngine::Postgres; }

    // Runs a statement on the hotel database (test set-up and checks).
    void Exec(const QString& statement);
    // The first column of the first row, as text ("" when there is none).
    QString Value(const QString& statement);
    // Adds a user or group row.
    void AddUser(const QString& code, const QString& password, int level, const QString& group = {},
                 bool isGroup = false);
    // The text of a Database.Ini key.
    QString DatabaseIni(const QString& section, const QString& key);
    // Logs in through the login logic (the code edit left first).
    void LogIn(const QString& code, const QString& password);

    QTemporaryDir folder;
    StationHome home;
    ApplicationProfile profile = ApplicationProfile::station();
    ManualClock clock;
    ScriptedMessageService messages;
    std::unique_ptr<TestDatabase> database;
    std::unique_ptr<TFSDM> sdm;
    std::unique_ptr<LoginServices> services;
    ScriptedDatabaseWindows windows;

private:
    void WriteDatabaseIni();
};
