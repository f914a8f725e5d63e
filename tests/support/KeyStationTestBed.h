#pragma once
// What the key writing and lookup tests stand on: the statement operations' bed on a hotel database
// with a few rooms, stays and guests (or on one another bed made), the settings cache on as the
// station runs, a logged-in user and the station's message wrappers.
#include "ClosedLocalPort.h"
#include "KeyWritingSettings.h"
#include "PollingTimer.h"
#include "ServicesTestBed.h"
#include "SqlDialect.h"
#include "StationMessages.h"

struct KeyStationTestBed : ServicesTestBed {
    PollingTimer timer;
    StationMessages stationMessages{messages, timer};
    KeyWritingSettings keySettings;

    KeyStationTestBed() {
        setUpStation();
        addHotel();
    }
    explicit KeyStationTestBed(const SqlConnectionParameters& existing) : ServicesTestBed(existing) {
        setUpStation();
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
            unreachable.port = closedLocalPort();
        } else {
            unreachable.filePath = homeFolder.filePath(QStringLiteral("yok/velmora.db"));
        }
        db.setParameters(unreachable);
    }

private:
    void setUpStation() {
        settings.setCacheEnabled(true); // as the station runs by default ("Parametreleri Hafızada Tut")
        user.code = QStringLiteral("AHMET");
    }
};
