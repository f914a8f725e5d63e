// The program stopped by a signal, as a shutdown or Ctrl+C in a terminal stops it: it leaves the
// usual way, with its database closed and nothing left only in the file database's write-ahead log.
#include "ChildTestRun.h"
#include "DemoStationHome.h"
#include "EncoderSimServer.h"
#include "FormContext.h"
#include "LoginTestBed.h"
#include "MemorySerialSettingsSource.h"
#include "MemorySettings.h"
#include "QuitOnSignal.h"
#include "ScriptedMessageService.h"
#include "SerialSettings.h"
#include "SimulatedEncoder.h"
#include "Station.h"
#include "StationHome.h"
#include "StdForm.h"
#include "SystemClock.h"
#include "TDDSetModel.h"
#include "TFMain.h"
#include "TFPrompt.h"

#include <QAction>
#include <QFileInfo>
#include <QProcess>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <csignal>
#include <gtest/gtest.h>

namespace {

qint64 sizeOf(const QString& path) {
    return QFileInfo(path).size();
}

// A list over three million numbers: counting it takes a good while.
class TFSayilar : public StdForm {
public:
    explicit TFSayilar(FormContext& context) : StdForm(context) {
        setObjectName(QStringLiteral("FSayilar"));
        SetCaption(QStringLiteral("Sayılar"));
        tDBG().eTableName = QStringLiteral("SAYILAR");
        tDBG().FetchBlockSize = 200;
        (new QVBoxLayout(TSG))->addWidget(DBG);
        SetListModel(new TDDSetModel(tDBG()));
    }
    void RunListQuery() override {
        if (!tDBG().Active())
            tDBG().Open();
    }
    void RecordNoShow() override {}

protected:
    void FormShow() override {
        OpenList();
        ShowPage(ListPage);
    }
};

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

// A signal while the station waits for a transponder: the wait, the polling and the port end.
// In a process of its own, as the signal ends the event loops of the process that gets it.
TEST(StationSignal, ASignalEndsTheWaitForATransponderAndClosesThePort) {
    ChildTestRun child("StationSignalChild.WaitsForATransponder*", SqlConnectionParameters());
    EXPECT_TRUE(child.passed()) << child.output();
}

TEST(StationSignalChild, WaitsForATransponderWhenTheSignalComes) {
    if (!ChildTestRun::isChild())
        GTEST_SKIP() << "run by ASignalEndsTheWaitForATransponderAndClosesThePort";
    SimulatedEncoder device; // no card on it
    device.setPacing(false);
    EncoderSimServer server(device);
    server.start();
    QTemporaryDir dir;
    StationHome home(dir.path());
    SystemClock clock;
    MemorySerialSettingsSource serial;
    serial.writeWorkstationConfigValue(SerialSettings::section(), SerialSettings::devicePathKey("COM1"),
                                       server.devicePath());
    MemorySettings settings;
    ScriptedMessageService messages(home, clock);
    TFMain main(messages, settings, serial,
                TFMain::FrameworkCommands{[] { return true; }, {}, {}, {}, {}, {}}, {});
    main.show();
    ASSERT_TRUE(main.startUp());
    const QuitOnSignal quitOnSignal;
    QTimer::singleShot(0, [] { ::raise(SIGTERM); });
    main.menuAction("mnTransponderOku")->trigger();
    EXPECT_TRUE(QuitOnSignal::received());
    EXPECT_FALSE(main.isVisible());
    EXPECT_FALSE(main.promptWindow()->isVisible());
    EXPECT_FALSE(main.station().timer().isRunning());
    EXPECT_FALSE(main.station().link().isOpen());
}

// A signal while a list is counted: the read stops, the window closes with its list, and
// nothing the read found is placed into the closed list.
TEST(StationSignal, ASignalDuringALongReadClosesTheListWithNothingPlaced) {
    ChildTestRun child("StationSignalChild.CountsAList*", SqlConnectionParameters());
    EXPECT_TRUE(child.passed()) << child.output();
}

TEST(StationSignalChild, CountsAListWhenTheSignalComes) {
    if (!ChildTestRun::isChild())
        GTEST_SKIP() << "run by ASignalDuringALongReadClosesTheListWithNothingPlaced";
    LoginTestBed bed;
    bed.Exec(
        QStringLiteral("CREATE VIEW SAYILAR AS WITH RECURSIVE N(SIRA) AS (SELECT 1 UNION ALL SELECT SIRA + 1 "
                       "FROM N WHERE SIRA < 3000000) SELECT SIRA FROM N"));
    FormContext context{*bed.sdm, *bed.services};
    TFSayilar form(context);
    form.show();
    ASSERT_EQ(form.tDBG().RecordCount(), 200);
    int placedAfterClose = 0;
    QObject::connect(form.DBG->model(), &QAbstractItemModel::rowsInserted, [&] {
        if (!form.tDBG().Active())
            ++placedAfterClose;
    });
    const QuitOnSignal quitOnSignal;
    QTimer::singleShot(100, [] { ::raise(SIGTERM); });
    QTest::keyClick(form.DBG, Qt::Key_End, Qt::ControlModifier); // counts the list
    EXPECT_TRUE(QuitOnSignal::received());
    EXPECT_FALSE(form.isVisible());
    EXPECT_FALSE(form.tDBG().Active());
    EXPECT_FALSE(form.tDBG().Reading());
    EXPECT_EQ(form.DBG->model()->rowCount(), 0);
    EXPECT_EQ(placedAfterClose, 0);
}

} // namespace
