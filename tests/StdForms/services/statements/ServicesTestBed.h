#pragma once
// What the statement, dataset and schema tests stand on: a fresh hotel database on
// the engine under test, a station home in a temporary folder, a clock standing at
// a fixed time, scripted messages, the settings store and the statement operations.
#include "ActionTrace.h"
#include "ApplicationProfile.h"
#include "CurrentUserState.h"
#include "ManualClock.h"
#include "ScriptedMessageService.h"
#include "SettingsStore.h"
#include "SqlError.h"
#include "SqlStatements.h"
#include "StationHome.h"
#include "TVelmoraDB.h"
#include "TestDatabase.h"

#include <QSqlQuery>
#include <QTemporaryDir>

#include <ostream>

// Readable texts in test failure messages.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

struct ServicesTestBed {
    TestDatabase database{TestDatabase::Content::HotelSchema};
    QTemporaryDir homeFolder;
    StationHome home{homeFolder.path()};
    ManualClock clock{QDateTime(QDate(2026, 3, 5), QTime(14, 20, 0))};
    ScriptedMessageService messages{home, clock};
    ApplicationProfile profile = ApplicationProfile::station();
    TVelmoraDB db;
    SettingsStore settings{db, messages, home, profile};
    CurrentUserState user;
    ActionTrace trace{home};
    SqlStatements statements{db, messages, settings, user, trace};
    QStringList statusTexts; // panel 0

    ServicesTestBed() {
        db.setParameters(database.parameters());
        Clock::setCurrent(&clock);
        messages.setSettingsReader(&settings);
        messages.setStatusSink([this](int panel, const QString& text) {
            if (panel == 0)
                statusTexts << text;
        });
    }
    ~ServicesTestBed() {
        messages.setSettingsReader(nullptr);
        Clock::setCurrent(nullptr);
    }

    // The first column of the first row of a statement run directly on the database.
    QVariant Scalar(const QString& statement) { return db.scalar(statement); }
    int Count(const QString& table, const QString& condition = QStringLiteral("1=1")) {
        return Scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table + QStringLiteral(" WHERE ") + condition)
            .toInt();
    }
    // The error text the database gives for a statement.
    QString ErrorOf(const QString& statement) {
        try {
            db.exec(statement);
        } catch (const SqlError& error) {
            return error.text();
        }
        return QString();
    }
};
