// Two station processes writing original keys for the same rooms at the same moment. The register
// table is made without its key here, so only the station's own care keeps one row per room.
#include "EncoderLink.h"
#include "EncoderSimServer.h"
#include "GuestKeyWriter.h"
#include "KeyStationTestBed.h"
#include "SimulatedEncoder.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>
#include <gtest/gtest.h>

namespace {

constexpr int RoomCount = 120;
const char* ChildVariable = "VELMORA_KEYS_CHILD";

QString roomOf(int index) {
    return QString::number(9100 + index);
}

QProcessEnvironment childEnvironment(const SqlConnectionParameters& p, int station, qint64 startAt) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(ChildVariable, QString::number(station));
    environment.insert("VELMORA_KEYS_START", QString::number(startAt));
    environment.insert("VELMORA_KEYS_FILE", p.filePath);
    environment.insert("VELMORA_KEYS_HOST", p.host);
    environment.insert("VELMORA_KEYS_PORT", QString::number(p.port));
    environment.insert("VELMORA_KEYS_DATABASE", p.database);
    environment.insert("VELMORA_KEYS_USER", p.user);
    return environment;
}

SqlConnectionParameters parametersFromEnvironment() {
    SqlConnectionParameters p;
    p.engine = TestDatabase::engine();
    p.filePath = qEnvironmentVariable("VELMORA_KEYS_FILE");
    p.host = qEnvironmentVariable("VELMORA_KEYS_HOST");
    p.port = qEnvironmentVariableIntValue("VELMORA_KEYS_PORT");
    p.database = qEnvironmentVariable("VELMORA_KEYS_DATABASE");
    p.user = qEnvironmentVariable("VELMORA_KEYS_USER");
    return p;
}

TEST(ConcurrentKeyWrite, TwoStationsNeverLeaveTwoRegisterRowsForOneRoom) {
    if (qEnvironmentVariableIsSet(ChildVariable))
        GTEST_SKIP() << "a station of the test itself";
    KeyStationTestBed bed;
    bed.db.exec("DROP TABLE ANAHTAR");
    bed.db.exec(
        "CREATE TABLE ANAHTAR (ODANO NVARCHAR(15), URETIMNO INTEGER, COUTTARIH DATETIME, SAYISI INTEGER, "
        "KNO INTEGER)");
    bed.db.close();

    // Both stations begin at the same moment, so they reach each room together.
    const qint64 startAt = QDateTime::currentMSecsSinceEpoch() + 3000;
    QList<QProcess*> stations;
    for (int i = 0; i < 2; ++i) {
        auto* station = new QProcess;
        station->setProcessEnvironment(childEnvironment(bed.database->parameters(), i, startAt));
        station->setProcessChannelMode(QProcess::MergedChannels);
        station->start(QCoreApplication::applicationFilePath(),
                       {"--gtest_filter=ConcurrentKeyWriteStation.WritesAnOriginalKeyForEveryRoom"});
        stations << station;
    }
    for (QProcess* station : stations) {
        ASSERT_TRUE(station->waitForFinished(120000));
        EXPECT_EQ(station->exitCode(), 0) << station->readAll().toStdString();
        delete station;
    }
    for (int i = 0; i < RoomCount; ++i)
        EXPECT_EQ(bed.count("ANAHTAR", "ODANO='" + roomOf(i) + "'"), 1) << roomOf(i).toStdString();
    EXPECT_EQ(bed.count("ANAHTARLOG"), 2 * RoomCount);
}

// One of the two stations above.
TEST(ConcurrentKeyWriteStation, WritesAnOriginalKeyForEveryRoom) {
    if (!qEnvironmentVariableIsSet(ChildVariable))
        GTEST_SKIP() << "run by TwoStationsNeverLeaveTwoRegisterRowsForOneRoom";
    KeyStationTestBed bed(parametersFromEnvironment());
    bed.keySettings.UsePosCard = false;
    SimulatedEncoder device;
    device.setPacing(false);
    device.layCard();
    EncoderSimServer server{device};
    server.start();
    EncoderLink link;
    server.openLink(link);
    GuestKeyWriter writer{bed.stationMessages, link, bed.statements, bed.db, bed.keySettings, bed.user};
    bed.statements.CommandTimeoutSetting(); // connected and warmed up before the start

    const qint64 startAt = qEnvironmentVariable("VELMORA_KEYS_START").toLongLong();
    QThread::msleep(qMax<qint64>(0, startAt - QDateTime::currentMSecsSinceEpoch()));
    for (int i = 0; i < RoomCount; ++i) {
        GuestKeyForm form;
        form.slotText = "1";
        form.roomText = roomOf(i);
        form.keyNumberText = "1";
        form.productionNumberText = "0";
        form.dayText = "9";
        form.monthText = "3";
        form.yearText = "2026";
        form.hourText = "12";
        // Each station its own checkout, so neither asks about the keys the other gave.
        form.minuteText = QString::number(20 * qEnvironmentVariableIntValue(ChildVariable));
        form.roomHolderFlag = 1;
        form.guestKey = 0;
        bed.messages.answerYes(); // no stay: write all the same
        ASSERT_EQ(writer.write(form).result, GuestKeyWriter::Result::Written)
            << bed.shownTexts().join('\n').toStdString();
    }
    EXPECT_TRUE(bed.messages.texts(MessageKind::MessageDialog).isEmpty())
        << bed.messages.texts(MessageKind::MessageDialog).join('\n').toStdString();
}

} // namespace
