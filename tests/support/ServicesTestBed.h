#pragma once
// What the statement, dataset and schema tests stand on: the settings store's bed on a fresh hotel
// database of the engine under test (or on one another bed made), with the clock as the program's
// clock, the statement operations and the status texts of panel 0.
#include "ActionTrace.h"
#include "CurrentUserState.h"
#include "SettingsStoreBed.h"
#include "SqlError.h"
#include "SqlStatements.h"
#include "TestDatabase.h"

#include <QSqlQuery>
#include <functional>
#include <memory>

struct ServicesTestBed : SettingsStoreBed {
    // The bed's own database; none when it joins a database another bed made.
    std::unique_ptr<TestDatabase> database;
    CurrentUserState user;
    ActionTrace trace{home};
    SqlStatements statements{db, messages, settings, user, trace};
    QStringList statusTexts; // panel 0

    ServicesTestBed() : database(std::make_unique<TestDatabase>(TestDatabase::Content::HotelSchema)) {
        setUp(database->parameters());
    }
    explicit ServicesTestBed(const SqlConnectionParameters& existing) { setUp(existing); }
    ~ServicesTestBed() {
        messages.setSettingsReader(nullptr);
        Clock::setCurrent(nullptr);
    }
    ServicesTestBed(const ServicesTestBed&) = delete;
    ServicesTestBed& operator=(const ServicesTestBed&) = delete;

    // The first column of the first row of a statement run directly on the database.
    QVariant scalar(const QString& statement) { return db.scalar(statement); }
    int count(const QString& table, const QString& condition = QStringLiteral("1=1")) {
        return scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table + QStringLiteral(" WHERE ") + condition)
            .toInt();
    }
    // How many statements the database was given while the work ran.
    int StatementsDuring(const std::function<void()>& work) {
        int statements = 0;
        db.setWillExecuteHook([&statements](const QString&) { ++statements; });
        work();
        db.setWillExecuteHook({});
        return statements;
    }
    // The error text the database gives for a statement.
    QString errorOf(const QString& statement) {
        try {
            db.exec(statement);
        } catch (const SqlError& error) {
            return error.text();
        }
        return QString();
    }
    // The texts of the messages shown so far.
    QStringList shownTexts() const {
        QStringList texts;
        for (const auto& shown : messages.shown())
            texts << shown.text;
        return texts;
    }

private:
    void setUp(const SqlConnectionParameters& parameters) {
        db.setParameters(parameters);
        Clock::setCurrent(&clock);
        messages.setSettingsReader(&settings);
        messages.setStatusSink([this](int panel, const QString& text) {
            if (panel == 0)
                statusTexts << text;
        });
    }
};
