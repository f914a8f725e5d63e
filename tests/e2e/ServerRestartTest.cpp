// A database server that restarts while the station is idle: the next key is written as if
// nothing had happened. The test restarts the throwaway server of the test run, so it runs alone.
#include "GuestKeyPreparation.h"
#include "SimulatedKeyWriting.h"

#include <QDir>
#include <QProcess>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

// Restarts the test run's server (pg_ctl as the data folder's owner, as root through runuser).
void restartServer() {
    const QString pgCtl = qEnvironmentVariable("VELMORA_TEST_PGCTL");
    const QString data = qEnvironmentVariable("VELMORA_TEST_PGDATA");
    ASSERT_FALSE(pgCtl.isEmpty() || data.isEmpty()) << "the server is started by scripts/check (pg_start)";
    QStringList command{pgCtl, "-D",   data, "-l",     QDir(data).filePath("../server.log"),
                        "-m",  "fast", "-w", "restart"};
    if (geteuid() == 0)
        command = QStringList{"-u", "postgres", "--"} + command;
    QProcess process;
    process.start(geteuid() == 0 ? "runuser" : command.takeFirst(), command);
    ASSERT_TRUE(process.waitForFinished(60000));
    ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
}

class ServerRestart : public testing::Test, protected SimulatedKeyWriting {
protected:
    void SetUp() override {
        if (TestDatabase::engine() != SqlEngine::Postgres)
            GTEST_SKIP() << "a database file has no server to restart";
    }
    GuestKeyWriter::Outcome write(int slot, bool copy, int guest) {
        KeySlotRecord held;
        link.ReadSlot(slot, held);
        model.prepare(copy ? GuestKeyPreparation::copyKey(slot, {})
                           : GuestKeyPreparation::originalKey(slot, held, {}));
        model.form().roomText = "101";
        model.leaveRoomBox();
        model.chooseGuest(guest);
        return writer.write(model.form());
    }
};

TEST_F(ServerRestart, BetweenTwoKeyWritesCostsNoError) {
    device.setTransponderCode(1001);
    ASSERT_EQ(write(1, false, 2).result, GuestKeyWriter::Result::Written);
    const qint64 before = bed.scalar("SELECT pg_backend_pid()").toLongLong();
    restartServer();
    device.setTransponderCode(1002); // the guest's second card

    ASSERT_EQ(write(2, true, 1).result, GuestKeyWriter::Result::Written);
    for (const ScriptedMessageService::Shown& shown : bed.messages.shown())
        EXPECT_NE(shown.kind, MessageKind::Error) << shown.text.toStdString();
    EXPECT_TRUE(bed.statusTexts.isEmpty()) << bed.statusTexts.join('\n').toStdString();
    EXPECT_NE(bed.scalar("SELECT pg_backend_pid()").toLongLong(), before) << "a fresh connection";
    EXPECT_EQ(bed.scalar("SELECT SAYISI FROM ANAHTAR WHERE ODANO='101'").toInt(), 2);
    EXPECT_EQ(bed.count("ANAHTARLOG"), 2);
    EXPECT_EQ(device.slot(2).keyNumber, 2);
}

} // namespace
