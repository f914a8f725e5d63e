#pragma once
// What the key writing and lookup tests stand on: a fresh hotel database on the engine under test with
// a few rooms, stays and guests, a station home in a temporary folder, a clock standing at a fixed
// time, scripted messages, the settings store, the statement operations and the station's message
// wrappers.
#include "ActionTrace.h"
#include "ApplicationProfile.h"
#include "CurrentUserState.h"
#include "KeyWritingSettings.h"
#include "ManualClock.h"
#include "PollingTimer.h"
#include "ScriptedMessageService.h"
#include "SettingsStore.h"
#include "SqlDialect.h"
#include "SqlStatements.h"
#include "StationHome.h"
#include "StationMessages.h"
#include "TVelmoraDB.h"
#include "TestDatabase.h"

#include <QSqlQuery>
#include <QTemporaryDir>
#include <functional>
#include <memory>

// Scripted messages that can run something while a question is open, the way a polling tick runs
// behind a question that does not pause the timer.
class KeyTestMessages : public ScriptedMessageService {
public:
    using ScriptedMessageService::ScriptedMessageService;
    std::function<void()> duringQuestion;

protected:
    bool ask(MessageKind kind, const QString& text) override {
        if (duringQuestion)
            duringQuestion();
        return ScriptedMessageService::ask(kind, text);
    }
};

struct KeyStationTestBed {
    // A fresh database with the hotel below, or none when the bed joins a database another bed made.
    std::unique_ptr<TestDatabase> database;
    QTemporaryDir homeFolder;
    StationHome home{homeFolder.path()};
    ManualClock clock{QDateTime(QDate(2026, 3, 5), QTime(14, 20, 0))};
    KeyTestMessages messages{home, clock};
    ApplicationProfile profile = ApplicationProfile::station();
    TVelmoraDB db;
    SettingsStore settings{db, messages, home, profile};
    CurrentUserState user;
    ActionTrace trace{home};
    SqlStatements statements{db, messages, settings, user, trace};
    PollingTimer timer;
    StationMessages stationMessages{messages, timer};
    KeyWritingSettings keySettings;
    QStringList statusTexts; // panel 0

    KeyStationTestBed() : database(std::make_unique<TestDatabase>(TestDatabase::Content::HotelSchema)) {
        db.setParameters(database->parameters());
        setUp();
        addHotel();
    }
    explicit KeyStationTestBed(const SqlConnectionParameters& existing) {
        db.setParameters(existing);
        setUp();
    }
    void setUp() {
        Clock::setCurrent(&clock);
        messages.setSettingsReader(&settings);
        settings.setCacheEnabled(true); // as the station runs by default ("Parametreleri Hafızada Tut")
        messages.setStatusSink([this](int panel, const QString& text) {
            if (panel == 0)
                statusTexts << text;
        });
        user.code = QStringLiteral("AHMET");
    }
    ~KeyStationTestBed() {
        messages.setSettingsReader(nullptr);
        Clock::setCurrent(nullptr);
    }

    QString at(const QDateTime& moment) const { return db.dialect().SqlDateTimeLiteral(moment); }
    QString timeOfDay(int hour, int minute) const {
        return db.dialect().SqlTimeLiteral(QStringLiteral("HH:MM"), QTime(hour, minute));
    }

    // Rooms 101 to 104 and 912. Room 101: the room holder's in-house stay (KNO 1, two guests) and
    // a share stay "S" (KNO 2). Room 102: two reservations, the earlier one (KNO 3) first. Room 103:
    // nothing. Room 104: an in-house share stay only (KNO 5).
    void addHotel() {
        for (const char* room : {"101", "102", "103", "104", "912"})
            db.exec(QStringLiteral("INSERT INTO ODALAR (ODANO) VALUES ('%1')").arg(QLatin1String(room)));
        addStay(1, "101", "I", QDate(2026, 3, 4), QDate(2026, 3, 8), timeOfDay(11, 0), "", 1);
        addStay(2, "101", "I", QDate(2026, 3, 4), QDate(2026, 3, 7), timeOfDay(10, 30), "S", 0);
        addStay(3, "102", "R", QDate(2026, 3, 10), QDate(2026, 3, 12), timeOfDay(0, 0), "", 1);
        addStay(4, "102", "R", QDate(2026, 3, 20), QDate(2026, 3, 22), timeOfDay(9, 0), "", 1);
        addStay(5, "104", "I", QDate(2026, 3, 1), QDate(2026, 3, 9), timeOfDay(12, 0), "S", 0);
        addGuest(1, 1, "Ayşe", "Yılmaz", 10);
        addGuest(1, 2, "Çağrı", "Öztürk", 11);
        addGuest(2, 1, "Gülşen", "Işık", 12);
        addGuest(3, 1, "Şükrü", "Ünal", 13);
        addGuest(5, 1, "İpek", "Doğan", 14);
        for (auto [mid, name] : {std::pair{10, "Ayşe Yılmaz"}, {11, "Çağrı Öztürk"}, {13, "Şükrü Ünal"}})
            db.exec(QStringLiteral("INSERT INTO MISAFIR (MID, ADI) VALUES (?, ?)"),
                    {mid, QString::fromUtf8(name)});
    }

    void addStay(int kno, const char* room, const char* state, QDate arrival, QDate departure,
                 const QString& departureTime, const char* share, int roomHolder) {
        db.exec(
            QStringLiteral("INSERT INTO RES (KNO, ODANO, DURUM, CITARIHI, COUTTARIHI, COSAATI, MADI1, ODA, "
                           "SHARENO, ANAHTAR, EK3) VALUES (%1, '%2', '%3', %4, %5, %6, '%7', %8, 0, 0, 0)")
                .arg(kno)
                .arg(QLatin1String(room), QLatin1String(state), at(QDateTime(arrival, QTime(14, 0))),
                     at(QDateTime(departure, QTime(0, 0))), departureTime, QLatin1String(share))
                .arg(roomHolder));
    }

    void addGuest(int kno, int sira, const char* firstName, const char* surname, int mid) {
        db.exec(QStringLiteral("INSERT INTO REZKISI (KNO, SIRA, AD, SOYAD, MID) VALUES (?, ?, ?, ?, ?)"),
                {kno, sira, QString::fromUtf8(firstName), QString::fromUtf8(surname), mid});
    }

    void addRegisterRow(const char* room, int production, const QDateTime& checkout, int count, int kno) {
        db.exec(QStringLiteral("INSERT INTO ANAHTAR (ODANO, URETIMNO, COUTTARIH, SAYISI, KNO) VALUES "
                               "('%1', %2, %3, %4, %5)")
                    .arg(QLatin1String(room))
                    .arg(production)
                    .arg(at(checkout))
                    .arg(count)
                    .arg(kno));
    }

    // The database cannot be reached any more (a server that is down, a file that is gone).
    void loseDatabase() {
        SqlConnectionParameters unreachable = db.parameters();
        if (unreachable.engine == SqlEngine::Postgres) {
            unreachable.host = QStringLiteral("127.0.0.1");
            unreachable.port = 1;
        } else {
            unreachable.filePath = homeFolder.filePath(QStringLiteral("yok/velmora.db"));
        }
        db.setParameters(unreachable);
    }

    QVariant scalar(const QString& statement) { return db.scalar(statement); }
    int count(const QString& table, const QString& condition = QStringLiteral("1=1")) {
        return scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table + QStringLiteral(" WHERE ") + condition)
            .toInt();
    }
    QStringList shownTexts() const {
        QStringList texts;
        for (const auto& shown : messages.shown())
            texts << shown.text;
        return texts;
    }
};
