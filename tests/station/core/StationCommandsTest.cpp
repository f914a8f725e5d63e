/*
 * Runs the station's menu commands against a simulated encoder and checks the message each one
 * leaves. It covers reading the transponder with a card, with an empty first slot and while
 * waiting for a card, and the version, project code and error texts. Every test starts with the
 * station up, so polling is running and each command has to pause it while it shows messages or
 * waits.
 */
#include "SimulatedStation.h"

#include <QTimer>

class StationCommandsTest : public SimulatedStation {
protected:
    void SetUp() override {
        SimulatedStation::SetUp();
        // Every test here needs a started station; a failed start ends the test before any command
        // runs.
        ASSERT_TRUE(startUp());
    }
    StationCommands& commands() { return station->commands(); }
    QString lastMessage() const {
        const QStringList texts = messages.texts(MessageKind::MessageDialog);
        // Returns empty when no dialog was shown, so a missing message fails the comparison
        // instead of indexing an empty list.
        return texts.isEmpty() ? QString() : texts.last();
    }
};

TEST_F(StationCommandsTest, TransponderOkuShowsRoomKeyAndCode) {
    layKnownCard();
    commands().readTransponder();
    EXPECT_EQ(lastMessage(), "Oda: 101\nAnahtar No: 2\nTransponder Kodu: 123456");
    EXPECT_FALSE(view.promptShown);
}

TEST_F(StationCommandsTest, TransponderOkuOnAnEmptyFirstSlot) {
    layKnownCard();
    device.eraseSlot(1);
    commands().readTransponder();
    EXPECT_EQ(lastMessage(), "Boş Anahtar!");
}

TEST_F(StationCommandsTest, TransponderOkuWaitsForACardUntilTheUserCancels) {
    // The zero-delay timer fires while readTransponder waits in its prompt; setting cancelPrompt
    // is what ends that wait.
    QTimer::singleShot(0, [&] {
        EXPECT_TRUE(view.promptShown);
        EXPECT_FALSE(station->timer().isRunning()) << "polling is paused during the wait";
        view.cancelPrompt = true;
    });
    commands().readTransponder();
    EXPECT_EQ(lastMessage(), "Transponderi okuma iptal edildi!");
    EXPECT_FALSE(view.promptShown);
    EXPECT_TRUE(station->timer().isRunning());
}

TEST_F(StationCommandsTest, TransponderOkuGoesOnOnceACardIsLaid) {
    QTimer::singleShot(0, [&] { layKnownCard(); });
    commands().readTransponder();
    EXPECT_EQ(lastMessage(), "Oda: 101\nAnahtar No: 2\nTransponder Kodu: 123456");
}

TEST_F(StationCommandsTest, VersionAndProjectCode) {
    commands().showEncoderVersion();
    EXPECT_EQ(lastMessage(), "TIRIS 1.0");
    // The same command on a device that reports the other technology and version 2.5 gives the
    // other text.
    device.setVersion(SimulatedEncoder::LegicTechnology, 2, 5);
    commands().showEncoderVersion();
    EXPECT_EQ(lastMessage(), "LEGIC 2.5");
    device.setProjectCode(42);
    commands().showProjectCode();
    EXPECT_EQ(lastMessage(), "Proje kodu: 42");
}

TEST_F(StationCommandsTest, ErrorStatusesAreShownAsErrors) {
    device.setFault(SimulatedEncoder::Fault::Status, 9);
    commands().showProjectCode();
    EXPECT_EQ(lastMessage(), "Hata: 9");
}

TEST_F(StationCommandsTest, MessagesAreShownWithPollingPaused) {
    commands().showEncoderVersion();
    messages.answerNo();
    EXPECT_FALSE(station->stationMessages().AskStationConfirmation("Devam?"));
    messages.answerYes();
    EXPECT_TRUE(station->stationMessages().AskStationConfirmation("Devam?"));
    // Three messages, namely the version dialog and two confirmations, each shown with polling
    // stopped.
    EXPECT_EQ(messages.pollingWhileShown, (std::vector<bool>{false, false, false}));
    EXPECT_TRUE(station->timer().isRunning());
}
