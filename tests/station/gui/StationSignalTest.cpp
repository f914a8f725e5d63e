// The program stopped by a signal, as a shutdown or Ctrl+C in a terminal stops it: it leaves the
// usual way, with its database closed and nothing left only in the file database's write-ahead log.
#include "DemoStationHome.h"
#include "EncoderSimServer.h"
#include "SimulatedEncoder.h"

#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <gtest/gtest.h>

namespace {

qint64 sizeOf(const QString& path) {
    return QFileInfo(path).size();
}

TEST(StationSignal, TermAndIntEndTheProgramWithItsDatabaseClosed) {
    for (const int signal : {SIGTERM, SIGINT}) {
        SimulatedEncoder device;
        EncoderSimServer server(device);
        server.start();
        QTemporaryDir home;
        DemoStationHome::prepare(home.path(), server.devicePath());
        const QString log = home.filePath("DB/VELMORA.db-wal");

        QProcess station;
        station.setProcessChannelMode(QProcess::MergedChannels);
        station.start(STATION_PATH, {"--home", home.path()});
        // At work: its database holds changes that are not yet in the database file.
        ASSERT_TRUE(QTest::qWaitFor([&] { return sizeOf(log) > 0; }, 60000)) << signal;
        ::kill(pid_t(station.processId()), signal);
        ASSERT_TRUE(station.waitForFinished(60000)) << signal;
        EXPECT_EQ(station.exitStatus(), QProcess::NormalExit) << signal;
        EXPECT_EQ(station.exitCode(), 0) << signal << station.readAll().toStdString();
        EXPECT_EQ(sizeOf(log), 0) << signal << ": everything is in the database file";
    }
}

} // namespace
