/*
 * Drives the main station window TFMain against a SimulatedEncoder served through
 * EncoderSimServer, with in-memory settings and a ScriptedMessageService that records each message
 * instead of showing it. Each test builds a window through the fixture and brings it up either
 * with show() or with startUp(). It then lays or lifts a card on the simulated device and runs one
 * station tick by hand with station().tick().run(), so that polling advances step by step rather
 * than on the timer. Checks read back menus, status panels, the key window's list and the recorded
 * messages. Several tests inject faults or slow replies into the device to see how controls behave
 * while an encoder exchange or a poll is waiting.
 */
#include "TFMain.h"
#include "EncoderSimServer.h"
#include "GuestKeySlot.h"
#include "MemorySerialSettingsSource.h"
#include "MemorySettings.h"
#include "ModalDriver.h"
#include "QuickEncoderTiming.h"
#include "ScriptedMessageService.h"
#include "SerialSettings.h"
#include "SerialSettingsDialog.h"
#include "SimulatedEncoder.h"
#include "SimulatedStation.h"
#include "Station.h"
#include "StationHome.h"
#include "SystemClock.h"
#include "TFKeyInfo.h"
#include "TFPrompt.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Members are built in declaration order: the temporary dir before the StationHome that takes its
// path, the device before the server that wraps it, and the home and clock before the message
// service, so reordering them would hand an unbuilt object to a constructor.
class TFMainTest : public testing::Test {
protected:
    void SetUp() override {
        // Pacing is switched off on the simulated device before the server starts; tests that want
        // a slow answer inject DelayedReply instead.
        device.setPacing(false);
        server.start();
        // Stores the server's device path as the workstation path for COM1, so the station's
        // serial settings resolve COM1 to the simulator.
        serial.writeWorkstationConfigValue(SerialSettings::section(), SerialSettings::devicePathKey("COM1"),
                                           server.devicePath());
    }

    // Login is accepted by default and the other framework commands are empty; the serial settings
    // dialog is replaced by a counter, so tests can see it ran without any modal dialog appearing.
    std::unique_ptr<TFMain> makeMain(std::function<bool()> login = [] { return true; }) {
        return std::make_unique<TFMain>(messages, settings, serial,
                                        TFMain::FrameworkCommands{login, {}, {}, {}, {}, {}},
                                        [this](QWidget*) { ++serialDialogRuns; });
    }

    // Reads the key window's list back as text, one entry per model row in column 0, so assertions
    // compare what the list shows.
    QStringList listLines(TFKeyInfo* window) const {
        QStringList lines;
        auto* model = window->listBox()->model();
        for (int row = 0; row < model->rowCount(); ++row)
            lines << model->index(row, 0).data().toString();
        return lines;
    }

    // Fills slots 1, 2 and 4 with guest keys for rooms 101, 102 and 104 (key numbers 1 to 3, with
    // the same date and other values) and erases slot 3, then lays the card; the key window then
    // shows three key lines with "   ---" in third place.
    void layCard() {
        device.setSlot(1, guestKeySlot(101, 1, 4, QDate(2031, 3, 2), 36));
        device.setSlot(2, guestKeySlot(102, 2, 4, QDate(2031, 3, 2), 36));
        device.eraseSlot(3);
        device.setSlot(4, guestKeySlot(104, 3, 4, QDate(2031, 3, 2), 36));
        device.layCard();
    }

    QTemporaryDir dir;
    StationHome home{dir.path()};
    SystemClock clock;
    SimulatedEncoder device;
    EncoderSimServer server{device};
    MemorySerialSettingsSource serial;
    MemorySettings settings;
    ScriptedMessageService messages{home, clock};
    int serialDialogRuns = 0;
};

// Writes "-" for each separator, so a whole menu layout can be compared as one string list.
QStringList captionsOf(QMenu* menu) {
    QStringList captions;
    for (QAction* action : menu->actions())
        captions << (action->isSeparator() ? QString("-") : action->text());
    return captions;
}

} // namespace

// The menu bar must hold exactly four top entries, and the first menu nine items with one
// separator before the last.
TEST_F(TFMainTest, MenuHoldsTheStationEntriesInOrder) {
    auto main = makeMain();
    EXPECT_EQ(main->windowTitle(), "Velmora Kapı Kilit");
    EXPECT_EQ(main->objectName(), "FMain");
    const QList<QAction*> top = main->menuBar()->actions();
    ASSERT_EQ(top.size(), 4);
    EXPECT_EQ(top[0]->text(), "Sistem");
    EXPECT_EQ(top[1]->text(), "Transponderi &Oku");
    EXPECT_EQ(top[2]->text(), "Oda Anahtarları");
    EXPECT_EQ(top[3]->text(), "Anahtar &Durumu");
    EXPECT_EQ(captionsOf(top[0]->menu()),
              QStringList({"Sisteme Giriş", "Otel Veritabanı İşlemleri", "Bağlantı Ayarları",
                           "Çalışma Parametreleri", "Anahtar Yazma Logu", "Varnix Versiyon", "Proje Kodu",
                           "-", "Çıkış"}));
    EXPECT_EQ(captionsOf(main->findChild<QMenu*>("mnOtelVeritabani")),
              QStringList({"Açılışta Varsayılan Otel Veritabanını Değiştir", "Otel Veritabanını Değiştir"}));
}

// Widths are read from the status bar's direct child labels in creation order; text sent through
// the message service with index 1 must land in panel 1.
TEST_F(TFMainTest, StatusBarHasFourPanelsAndTakesStatusTexts) {
    auto main = makeMain();
    auto* bar = main->findChild<QStatusBar*>("SB");
    ASSERT_NE(bar, nullptr);
    QList<int> widths;
    for (QLabel* panel : bar->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
        widths << panel->width();
    EXPECT_EQ(widths, QList<int>({80, 300, 120, 180}));
    messages.ShowStatusText("01.02.2031 : S (7) Logged In", 1);
    EXPECT_EQ(main->statusPanel(1), "01.02.2031 : S (7) Logged In");
}

TEST_F(TFMainTest, ShowingTheWindowStartsTheStationAndATickOpensTheKeyWindow) {
    auto main = makeMain();
    // The spy is attached before show() so the start-up signal is not missed; its first argument
    // reports whether start-up succeeded.
    QSignalSpy finished(main.get(), &TFMain::startUpFinished);
    main->show();
    ASSERT_TRUE(finished.wait(2000));
    EXPECT_TRUE(finished.first().first().toBool());
    ASSERT_NE(main->keyInfoWindow(), nullptr);
    ASSERT_NE(main->promptWindow(), nullptr);
    // After start-up the key window exists but stays hidden until a tick finds a card.
    EXPECT_FALSE(main->keyInfoWindow()->isVisible());
    EXPECT_TRUE(main->station().timer().isRunning());

    auto* instruction = main->findChild<QLabel*>("lblTalimat");
    ASSERT_NE(instruction, nullptr);
    EXPECT_EQ(instruction->text(), "Transponderi varnixe koyunuz...");
    auto* logo = main->findChild<QLabel*>("imgLogo");
    ASSERT_NE(logo, nullptr);
    EXPECT_GE(logo->width(), logo->sizeHint().width()) << "the logo's text is not cut";
    EXPECT_GE(logo->height(), logo->sizeHint().height()) << "the logo's text is not cut";

    layCard();
    // One tick with the card laid connects, fills the key window from the card's four slots and
    // selects the first row.
    main->station().tick().run();
    EXPECT_EQ(main->statusPanel(0), "Bağlanıldı");
    EXPECT_EQ(instruction->text(), "") << "no call to lay a card while its slots show";
    TFKeyInfo* keyInfo = main->keyInfoWindow();
    EXPECT_TRUE(keyInfo->isVisible());
    EXPECT_EQ(keyInfo->windowTitle(), "Anahtar Bilgileri");
    // Each slot gives one line in slot order; the erased slot 3 shows as "   ---".
    EXPECT_EQ(listLines(keyInfo),
              QStringList({"Misafir odası 101/1  Ayrılış Tarihi: 2/3 12:00 Ür. No: 4",
                           "Misafir odası 102/2  Ayrılış Tarihi: 2/3 12:00 Ür. No: 4", "   ---",
                           "Misafir odası 104/3  Ayrılış Tarihi: 2/3 12:00 Ür. No: 4"}));
    EXPECT_EQ(keyInfo->listBox()->currentIndex().row(), 0);

    // Lifting the card and ticking again hides the window, empties its list and restores the
    // instruction text.
    device.liftCard();
    main->station().tick().run();
    EXPECT_FALSE(keyInfo->isVisible());
    EXPECT_TRUE(listLines(keyInfo).isEmpty());
    EXPECT_EQ(instruction->text(), "Transponderi varnixe koyunuz...");

    // With the server stopped the next tick cannot reach the device, so panel 0 changes to the
    // disconnected text.
    server.stop();
    main->station().tick().run();
    EXPECT_EQ(main->statusPanel(0), "Bağlantı Yok");
}

TEST_F(TFMainTest, KeyWindowButtonsEraseAndClose) {
    auto main = makeMain();
    ASSERT_TRUE(main->startUp());
    layCard();
    main->station().tick().run();
    TFKeyInfo* keyInfo = main->keyInfoWindow();
    const QStringList captions = {keyInfo->newOriginalButton()->text(), keyInfo->newCopyButton()->text(),
                                  keyInfo->eraseButton()->text(), keyInfo->eraseAllButton()->text(),
                                  keyInfo->closeButton()->text()};
    EXPECT_EQ(captions, QStringList({"Yeni &Asıl", "Yeni &Kopya", "&Sil", "&Tümünü Sil", "&Kapat"}));

    // Row 1 is the second slot, so erasing it empties slot 2 on the device and turns its line into
    // "   ---".
    keyInfo->listBox()->setCurrentIndex(keyInfo->listBox()->model()->index(1, 0));
    keyInfo->eraseButton()->click();
    EXPECT_EQ(listLines(keyInfo)[1], "   ---");
    EXPECT_TRUE(device.slotIsEmpty(2));

    // With a status fault of 17 injected, Tümünü Sil is expected to leave the first entry listed
    // while every other row reads "   ---".
    device.setFault(SimulatedEncoder::Fault::Status, 17);
    keyInfo->eraseAllButton()->click();
    EXPECT_EQ(listLines(keyInfo), QStringList({"Misafir odası 101/1  Ayrılış Tarihi: 2/3 12:00 Ür. No: 4",
                                               "   ---", "   ---", "   ---"}));

    keyInfo->closeButton()->click();
    EXPECT_FALSE(keyInfo->isVisible());
    // The tick after closing still sees the same card laid; the window must stay closed rather
    // than reopen for it.
    main->station().tick().run();
    EXPECT_FALSE(keyInfo->isVisible()) << "the same transponder does not reopen the window";
}

TEST_F(TFMainTest, NewKeyWithoutSelectionSaysSo) {
    auto main = makeMain();
    ASSERT_TRUE(main->startUp());
    layCard();
    main->station().tick().run();
    // Clearing the selection leaves no current key, so Yeni Asıl must only report that in a
    // message dialog.
    main->keyInfoWindow()->listBox()->selectionModel()->clear();
    main->keyInfoWindow()->newOriginalButton()->click();
    EXPECT_EQ(messages.texts(MessageKind::MessageDialog), QStringList{"Seçili anahtar yok!"});
}

TEST_F(TFMainTest, MenuCommandsTalkToTheEncoder) {
    auto main = makeMain();
    ASSERT_TRUE(main->startUp());
    // Each command asks the simulator and reports its answer in a message dialog, recorded in
    // trigger order.
    main->menuAction("mnVarnixVersiyon")->trigger();
    main->menuAction("mnProjeKodu")->trigger();
    EXPECT_EQ(messages.texts(MessageKind::MessageDialog), QStringList({"TIRIS 1.0", "Proje kodu: 1"}));

    layCard();
    // The read is expected to report room 101 and key number 1, the values layCard wrote to slot
    // 1.
    main->menuAction("mnTransponderOku")->trigger();
    EXPECT_EQ(messages.texts(MessageKind::MessageDialog).last(),
              "Oda: 101\nAnahtar No: 1\nTransponder Kodu: 0");
}

// While one exchange runs nothing that starts another can be pressed, not even by a screen reader;
// afterwards every control is as it was, also when the encoder did not answer.
TEST_F(TFMainTest, ControlsThatTalkToTheEncoderRestWhileAnExchangeRuns) {
    auto main = makeMain();
    ASSERT_TRUE(main->startUp());
    // Quick timing shortens the link's waits, so the delayed and missing replies below end within
    // the test.
    main->station().link().setTiming(quickEncoderTiming());
    layCard();
    main->station().tick().run();
    TFKeyInfo* keyInfo = main->keyInfoWindow();
    keyInfo->eraseAllButton()->setEnabled(false); // disabled for a reason of its own
    // The key window is made active and a button focused, so the test can check that focus comes
    // back to that same button after each exchange.
    keyInfo->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(keyInfo));
    keyInfo->newOriginalButton()->setFocus();
    const QList<QObject*> controls = {main->menuAction("mnVarnixVersiyon"),
                                      main->menuAction("mnProjeKodu"),
                                      main->menuAction("mnTransponderOku"),
                                      keyInfo->newOriginalButton(),
                                      keyInfo->newCopyButton(),
                                      keyInfo->eraseButton(),
                                      keyInfo->keyStatusButton()};
    // Two faults are tried in turn: a reply delayed by 50 and no reply at all.
    const struct {
        const char* what;
        SimulatedEncoder::Fault fault;
        int value;
    } cases[] = {{"slow reply", SimulatedEncoder::Fault::DelayedReply, 50},
                 {"no reply", SimulatedEncoder::Fault::NoReply, 0}};
    for (const auto& c : cases) {
        device.setFault(c.fault, c.value);
        QStringList enabledMeanwhile;
        // A zero-delay timer fires only when the event loop turns, which the test expects to
        // happen while the exchange triggered below waits; it records each control still enabled,
        // including the erase-all button disabled earlier, and tries an accessibility press.
        QTimer::singleShot(0, [&] {
            for (QObject* control : controls + QList<QObject*>{keyInfo->eraseAllButton()})
                if (control->property("enabled").toBool())
                    enabledMeanwhile << control->objectName();
            QAccessible::queryAccessibleInterface(keyInfo->newOriginalButton())
                ->actionInterface()
                ->doAction(QAccessibleActionInterface::pressAction());
        });
        bool settingsReachable = false;
        // Bağlantı Ayarları must stay enabled during the exchange; its state is read from inside
        // the same wait.
        QTimer::singleShot(0,
                           [&] { settingsReachable = main->menuAction("mnBaglantiAyarlari")->isEnabled(); });
        // Triggering Proje Kodu starts the exchange; both queued timers fire while it waits.
        main->menuAction("mnProjeKodu")->trigger();
        EXPECT_EQ(enabledMeanwhile, QStringList()) << c.what;
        EXPECT_TRUE(settingsReachable)
            << c.what << ": Bağlantı Ayarları mends a wrong port, it is always there";
        // After the exchange each listed control is enabled again, whether the encoder answered
        // late or not at all.
        for (QObject* control : controls)
            EXPECT_TRUE(control->property("enabled").toBool())
                << c.what << " " << control->objectName().toStdString();
        // Erase-all was disabled before the exchange and must stay disabled, so controls go back
        // to their earlier state rather than all becoming enabled.
        EXPECT_FALSE(keyInfo->eraseAllButton()->isEnabled()) << c.what;
        EXPECT_EQ(QApplication::focusWidget(), keyInfo->newOriginalButton()) << c.what;
    }
    // No recorded dialog may start with the busy text, so the press made during the exchange never
    // reached an encoder command.
    for (const QString& text : messages.texts(MessageKind::MessageDialog))
        EXPECT_FALSE(text.startsWith("Varnix meşgul")) << text.toStdString();
}

TEST_F(TFMainTest, PromptCancelEndsTheWaitForATransponder) {
    auto main = makeMain();
    ASSERT_TRUE(main->startUp());
    TFPrompt* prompt = main->promptWindow();
    EXPECT_EQ(prompt->windowTitle(), "Velmora Kapı Kilit");
    EXPECT_EQ(prompt->cancelButton()->text(), "&Vazgeç");
    // The read waits inside trigger(), so the cancel is queued on a timer beforehand; it checks
    // the prompt is shown and then presses Vazgeç.
    QTimer::singleShot(0, prompt, [prompt] {
        EXPECT_TRUE(prompt->isVisible());
        prompt->cancelButton()->click();
    });
    main->menuAction("mnTransponderOku")->trigger();
    EXPECT_FALSE(prompt->isVisible());
    EXPECT_EQ(messages.texts(MessageKind::MessageDialog), QStringList{"Transponderi okuma iptal edildi!"});
}

TEST_F(TFMainTest, BaglantiAyarlariRunsTheDialogAndStartsPollingOnceTheSettingsAreRight) {
    // A non-numeric data-bits value makes start-up report an error and leaves polling stopped,
    // though the key window is still created.
    serial.writeConfigValue(SerialSettings::section(), "Veri Biti", "x");
    auto main = makeMain();
    ASSERT_TRUE(main->startUp());
    EXPECT_EQ(messages.texts(MessageKind::Error), QStringList{"Veri biti değeri yanlış!"});
    ASSERT_NE(main->keyInfoWindow(), nullptr);
    EXPECT_FALSE(main->station().timer().isRunning());

    serial.writeConfigValue(SerialSettings::section(), "Veri Biti", "8");
    main->menuAction("mnBaglantiAyarlari")->trigger();
    EXPECT_EQ(serialDialogRuns, 1);
    EXPECT_TRUE(main->station().link().isOpen());
    EXPECT_TRUE(main->station().timer().isRunning());
}

TEST_F(TFMainTest, WrongStoredSerialSettingsAreCorrectedThroughTheRealDialog) {
    serial.writeConfigValue(SerialSettings::section(), "Hiz", "hızlı");
    // Unlike makeMain, the dialog hook here runs the real SerialSettingsDialog on the window's own
    // link and on the same settings source.
    TFMain main(messages, settings, serial,
                TFMain::FrameworkCommands{[] { return true; }, {}, {}, {}, {}, {}}, [&](QWidget* parent) {
                    // The cast relies on the hook receiving the main window itself as parent.
                    TFMain* window = static_cast<TFMain*>(parent);
                    SerialSettingsDialog::editConnectionSettings(window->station().link(), serial, parent);
                });
    ASSERT_TRUE(main.startUp());
    EXPECT_FALSE(main.station().timer().isRunning());
    // The modal dialog is accepted as soon as it opens; accepting writes its speed back, so the
    // invalid stored speed becomes 9600.
    whenModalOpens([](QWidget* dialog) { static_cast<QDialog*>(dialog)->accept(); });
    main.menuAction("mnBaglantiAyarlari")->trigger();
    EXPECT_EQ(serial.configValue(SerialSettings::section(), "Hiz"), "9600");
    EXPECT_TRUE(main.station().link().isOpen());
    EXPECT_TRUE(main.station().timer().isRunning());
}

TEST_F(TFMainTest, CancelledLoginClosesTheWindow) {
    auto main = makeMain([] { return false; });
    main->show();
    // A refused login closes the window later, so the test polls for up to two seconds; nothing is
    // started and the port stays closed.
    QTRY_VERIFY_WITH_TIMEOUT(!main->isVisible(), 2000);
    EXPECT_FALSE(main->startedUp());
    EXPECT_EQ(main->keyInfoWindow(), nullptr);
    EXPECT_FALSE(main->station().link().isOpen());
}

TEST_F(TFMainTest, TraceIsHiddenAndWrittenOnlyWhileItsBoxIsChecked) {
    auto main = makeMain();
    ASSERT_TRUE(main->startUp());
    auto* memo = main->findChild<QPlainTextEdit*>("memoIletisim");
    auto* box = main->findChild<QCheckBox*>("cbIletisimGosterilsin");
    ASSERT_TRUE(memo && box);
    EXPECT_EQ(box->text(), "İletişim Gösterilsin");
    // The trace memo, its checkbox and its label all start hidden.
    EXPECT_TRUE(memo->isHidden() && box->isHidden() && main->findChild<QLabel*>("lblIletisim")->isHidden());
    // A tick while the box is unchecked must write nothing to the memo.
    main->station().tick().run();
    EXPECT_TRUE(memo->toPlainText().isEmpty());
    box->setChecked(true);
    // With the box checked, one tick yields exactly two lines, the first starting "H>" and the
    // second "I>".
    main->station().tick().run();
    const QStringList lines = memo->toPlainText().split('\n');
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].startsWith("H>")) << lines[0].toStdString();
    EXPECT_TRUE(lines[1].startsWith("I>")) << lines[1].toStdString();
}

TEST_F(TFMainTest, CikisClosesTheWindowAndThePort) {
    auto main = makeMain();
    main->show();
    ASSERT_TRUE(main->startUp());
    // Çıkış both hides the window and closes the encoder port.
    main->menuAction("mnCikis")->trigger();
    EXPECT_FALSE(main->isVisible());
    EXPECT_FALSE(main->station().link().isOpen());
}

// Closing the main window ends the program even while "Anahtar Durumu" is open: that window goes
// and the program is told to end, so no second start finds the port still held.
TEST_F(TFMainTest, ClosingTheWindowWithAnahtarDurumuOpenEndsTheProgram) {
    auto main = makeMain();
    RecordedGuestKeyWindows* windows = nullptr;
    // The factory keeps a pointer to the windows it makes so the test can see Anahtar Durumu; it
    // is called with the station during startUp, hence the non-null check after it.
    main->setGuestKeyWindowFactory([&windows](Station&) {
        auto made = std::make_unique<RecordedGuestKeyWindows>();
        windows = made.get();
        return made;
    });
    main->show();
    ASSERT_TRUE(main->startUp());
    ASSERT_NE(windows, nullptr);
    main->menuAction("mnAnahtarDurumu")->trigger();
    ASSERT_TRUE(windows->keyStatusRoom.has_value());
    // closed must be emitted exactly once when Çıkış closes the window.
    QSignalSpy closed(main.get(), &TFMain::closed);
    main->menuAction("mnCikis")->trigger();
    EXPECT_EQ(closed.count(), 1);
    EXPECT_FALSE(windows->keyStatusRoom.has_value()) << "Anahtar Durumu is still open";
    EXPECT_FALSE(main->station().link().isOpen());
}

// An encoder that answers late or not at all keeps a poll waiting most of the time: meanwhile every
// control stays usable, and a command pressed then (a screen reader's press, a click at that moment)
// runs once the poll has ended instead of being refused as busy.
TEST_F(TFMainTest, ACommandPressedWhileAPollWaitsRunsOnceThePollHasEnded) {
    auto main = makeMain();
    ASSERT_TRUE(main->startUp());
    main->station().link().setTiming(quickEncoderTiming());
    layCard();
    main->station().tick().run();
    TFKeyInfo* keyInfo = main->keyInfoWindow();
    const QList<QObject*> controls = {main->menuAction("mnBaglantiAyarlari"),
                                      main->menuAction("mnVarnixVersiyon"),
                                      main->menuAction("mnProjeKodu"),
                                      main->menuAction("mnTransponderOku"),
                                      keyInfo->newOriginalButton(),
                                      keyInfo->newCopyButton(),
                                      keyInfo->eraseButton(),
                                      keyInfo->eraseAllButton(),
                                      keyInfo->keyStatusButton()};
    // A reply delayed by 50 keeps the next tick's poll waiting on the device.
    device.setFault(SimulatedEncoder::Fault::DelayedReply, 50);
    QStringList disabledMeanwhile;
    bool polling = false;
    // The zero-delay timer fires while the tick's poll waits; it notes that polling is under way,
    // records each disabled control, then triggers Proje Kodu.
    QTimer::singleShot(0, [&] {
        polling = main->station().link().isPolling();
        for (QObject* control : controls)
            if (!control->property("enabled").toBool())
                disabledMeanwhile << control->objectName();
        main->menuAction("mnProjeKodu")->trigger();
    });
    main->station().tick().run();
    // Unless the timer saw a poll in progress, the checks below would say nothing about controls
    // during the wait.
    ASSERT_TRUE(polling) << "the press did not come while the poll waited";
    EXPECT_EQ(disabledMeanwhile, QStringList());
    // The queued command runs only after the poll ends, so its message is awaited for up to five
    // seconds.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !messages.texts(MessageKind::MessageDialog).isEmpty(); }, 5000));
    EXPECT_EQ(messages.texts(MessageKind::MessageDialog), QStringList{"Proje kodu: 1"});
}
