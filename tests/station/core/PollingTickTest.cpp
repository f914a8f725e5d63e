/*
 * Drives the station's polling tick by hand against a simulated encoder and checks what the view
 * and the key list show after each run. Each test starts the station, lays the known card and runs
 * the tick; it then changes the device under it (lifted, erased, faulted, delayed, unplugged) and
 * checks the next run. The key list and the tick's "shown" flag carry state from one run to the
 * next. That state decides whether a transponder is read again and whether the key window may
 * reappear.
 */
#include "SimulatedStation.h"

#include "EncoderLink.h"

#include <QTimer>

using PollingTickTest = SimulatedStation;

TEST_F(PollingTickTest, ATransponderLaidOnIsListedOnceWhileItStays) {
    ASSERT_TRUE(startUp());
    layKnownCard();
    station->tick().run();
    EXPECT_EQ(view.connectionText, "Bağlanıldı");
    EXPECT_TRUE(view.keyWindowVisible);
    EXPECT_EQ(station->keyList().lines(), knownCardLines());
    EXPECT_EQ(station->keyList().selectedSlot(), 1);

    // The card changes under the station, but it is the same transponder: not read again.
    device.eraseSlot(1);
    // Three more ticks with slot 1 erased: had the tick read the card again, the lines would
    // differ and the window would have been shown more than once.
    for (int i = 0; i < 3; ++i)
        station->tick().run();
    EXPECT_EQ(station->keyList().lines(), knownCardLines());
    EXPECT_EQ(view.keyWindowShows, 1);
}

TEST_F(PollingTickTest, LiftingTheTransponderClearsAndHidesAndTheNextOneIsReadAfresh) {
    ASSERT_TRUE(startUp());
    layKnownCard();
    station->tick().run();
    device.liftCard();
    station->tick().run();
    EXPECT_EQ(view.connectionText, "Bağlanıldı");
    EXPECT_FALSE(view.keyWindowVisible);
    EXPECT_EQ(station->keyList().count(), 0);
    // Lifting resets the shown flag, and that reset is what lets the next card be read from
    // scratch.
    EXPECT_FALSE(station->tick().KeyWindowShown());

    device.eraseSlot(1);
    device.layCard();
    station->tick().run();
    EXPECT_TRUE(view.keyWindowVisible);
    // Slot 1 was erased before the card came back, so the fresh read shows it as an empty slot.
    EXPECT_EQ(station->keyList().line(1), "   ---");
}

TEST_F(PollingTickTest, KapatDoesNotReopenTheWindowForTheSameTransponder) {
    ASSERT_TRUE(startUp());
    layKnownCard();
    station->tick().run();
    view.hideKeyWindow(); // "&Kapat"
    station->tick().run();
    EXPECT_FALSE(view.keyWindowVisible);
    // The flag stays set after the window is closed by hand, and it is this set flag that keeps
    // the next tick from showing the window again.
    EXPECT_TRUE(station->tick().KeyWindowShown());
}

TEST_F(PollingTickTest, AnEncoderThatDoesNotAnswerShowsBaglantiYokAndHidesTheKeyWindow) {
    ASSERT_TRUE(startUp());
    layKnownCard();
    station->tick().run();
    device.setFault(SimulatedEncoder::Fault::NoReply);
    station->tick().run();
    EXPECT_EQ(view.connectionText, "Bağlantı Yok");
    EXPECT_FALSE(view.keyWindowVisible);
    EXPECT_EQ(station->keyList().count(), 0);
    // A missing reply clears the same state a lifted card does, so the card is read afresh once
    // the encoder answers.
    EXPECT_FALSE(station->tick().KeyWindowShown());
}

TEST_F(PollingTickTest, UnpluggedEncoderShowsBaglantiYok) {
    ASSERT_TRUE(startUp());
    layKnownCard();
    station->tick().run();
    server.stop();
    station->tick().run();
    EXPECT_EQ(view.connectionText, "Bağlantı Yok");
    EXPECT_FALSE(view.keyWindowVisible);
}

TEST_F(PollingTickTest, APollAnsweredWithAnotherErrorStatusCountsAsATransponder) {
    ASSERT_TRUE(startUp());
    layKnownCard();
    // Because the poll takes status 17 as a card present, slots 2 to 4 are read normally and only
    // the first line turns into the error line.
    device.setFault(SimulatedEncoder::Fault::Status, 17, 2); // the poll and the read of slot 1
    station->tick().run();
    EXPECT_TRUE(view.keyWindowVisible);
    QStringList expected = knownCardLines();
    expected[0] = "   ??? Hata No: 17";
    EXPECT_EQ(station->keyList().lines(), expected);
}

TEST_F(PollingTickTest, UnreadableSlotsShowTheirOwnStatus) {
    ASSERT_TRUE(startUp());
    layKnownCard();
    device.liftCardAfter(1); // the card goes right after the poll found it
    station->tick().run();
    // The poll sees the card, then every slot read finds none, so all four lines carry the
    // no-transponder text.
    EXPECT_EQ(station->keyList().lines(), QStringList(4, "  Okunamayan Anahtar"));
}

TEST_F(PollingTickTest, ATickWhileAnotherExchangeRunsChangesNothing) {
    ASSERT_TRUE(startUp());
    layKnownCard();
    station->tick().run();
    // An erase takes its time; a tick arrives at the first event the erase lets through.
    device.setFault(SimulatedEncoder::Fault::DelayedReply, 50);
    // The tick's own exchange is refused as busy while the erase waits, so connection text, window
    // and lines must stay as they were.
    QTimer::singleShot(0, [&] { station->tick().run(); });
    EXPECT_EQ(station->link().EraseSlot(3), 0);
    EXPECT_EQ(view.connectionText, "Bağlanıldı");
    EXPECT_TRUE(view.keyWindowVisible);
    EXPECT_EQ(station->keyList().lines(), knownCardLines());
}

TEST_F(PollingTickTest, TheTickPausesPollingAndLetsItRunAgain) {
    ASSERT_TRUE(startUp());
    EXPECT_TRUE(station->timer().isRunning());
    layKnownCard();
    // A wrong check byte during the tick is shown; polling stays paused until the tick is over.
    device.setFault(SimulatedEncoder::Fault::WrongCheckByte);
    station->tick().run();
    ASSERT_EQ(messages.texts(MessageKind::MessageDialog).size(), 1);
    EXPECT_TRUE(
        messages.texts(MessageKind::MessageDialog)[0].startsWith("Alınan mesaj hatalı! Alınan Mesaj : "));
    // One entry per message shown; false means the timer was stopped while that message was up.
    EXPECT_EQ(messages.pollingWhileShown, std::vector<bool>{false});
    EXPECT_TRUE(station->timer().isRunning());
}
