/*
 * Drives the key list actions of the simulated station: erasing one or all slots, preparing
 * original and copy keys, and opening the slot lookup and key status windows. SetUp starts the
 * station, installs recorded windows so that opened windows can be inspected, lays the known card
 * on the encoder and runs one tick, so the list holds the known card's lines before each test.
 * Tests inject encoder status faults to check which lines stay and which windows stay hidden.
 */
#include "GuestKeyPreparation.h"
#include "SimulatedStation.h"

class KeyInfoActionsTest : public SimulatedStation {
protected:
    void SetUp() override {
        SimulatedStation::SetUp();
        ASSERT_TRUE(startUp());
        // Installed before any action runs, so the windows an action opens are recorded here.
        station->keyActions().setGuestKeyWindows(&windows);
        layKnownCard();
        // One tick reads the laid card into the list, which the assertion below confirms.
        station->tick().run();
        ASSERT_EQ(station->keyList().lines(), knownCardLines());
    }
    KeyInfoActions& actions() { return station->keyActions(); }
    KeyInfoList& list() { return station->keyList(); }

    RecordedGuestKeyWindows windows;
};

// Erasing empties slot 3 on the device and blanks its line to "   ---" without showing a message.
TEST_F(KeyInfoActionsTest, SilErasesTheSelectedSlot) {
    list().selectSlot(3);
    actions().eraseSelected();
    EXPECT_TRUE(device.slotIsEmpty(3));
    EXPECT_EQ(list().line(3), "   ---");
    EXPECT_TRUE(messages.shown().isEmpty());
}

TEST_F(KeyInfoActionsTest, AFailedEraseLeavesTheLineAndSaysNothing) {
    list().selectSlot(1);
    // A status fault with code 17 makes the erase fail. The line keeps the card's text, and no
    // message is shown.
    device.setFault(SimulatedEncoder::Fault::Status, 17);
    actions().eraseSelected();
    EXPECT_EQ(list().line(1), knownCardLines()[0]);
    EXPECT_TRUE(messages.shown().isEmpty());
}

TEST_F(KeyInfoActionsTest, SilWithoutASelectedLineDoesNothing) {
    list().selection()->clear();
    // The request count shows that no erase was sent to the device.
    const int requests = device.requestCount();
    actions().eraseSelected();
    EXPECT_EQ(device.requestCount(), requests);
    EXPECT_EQ(list().lines(), knownCardLines());
}

TEST_F(KeyInfoActionsTest, TumunuSilWithOneSlotFailingLeavesThatLineAndBlanksTheOthers) {
    device.setFault(SimulatedEncoder::Fault::Status, 17); // the erase of slot 1
    actions().eraseAll();
    EXPECT_EQ(list().lines(), QStringList({knownCardLines()[0], "   ---", "   ---", "   ---"}));
    for (int slot = 2; slot <= 4; ++slot)
        EXPECT_TRUE(device.slotIsEmpty(slot)) << slot;
}

// Default 2 is "1" and default 5 is "1 " with a trailing space. Only option 2 comes out on, so the
// padded value does not count as set.
TEST_F(KeyInfoActionsTest, YeniAsilPreparesAnOriginalKeyForTheSelectedSlot) {
    settings.values.insert("Anahtar Opsiyonlari/Varsayilan Opsiyon 2", "1");
    settings.values.insert("Anahtar Opsiyonlari/Varsayilan Opsiyon 5", "1 ");
    list().selectSlot(1);
    actions().newOriginalKey();
    ASSERT_TRUE(windows.writeVisible && windows.write);
    EXPECT_FALSE(windows.write->copyMode);
    EXPECT_EQ(windows.write->slot, 1);
    EXPECT_EQ(windows.write->roomReadFromSlot, QString("101"));
    EXPECT_EQ(windows.write->options, (GuestKeyPreparation::Options{false, true, false, false, false}));
    EXPECT_EQ(settings.values.value("Anahtar Opsiyonlari/Varsayilan Opsiyon 3"), "0")
        << "a missing default is created with \"0\"";
}

TEST_F(KeyInfoActionsTest, YeniKopyaOverAnEmptySlot) {
    list().selectSlot(2);
    actions().newCopyKey();
    ASSERT_TRUE(windows.writeVisible && windows.write);
    EXPECT_TRUE(windows.write->copyMode);
    EXPECT_EQ(windows.write->slot, 2);
    EXPECT_EQ(windows.write->caption, "Misafir anahtarı kayıt (Kopya)");
}

// With no selection, the action shows a message and also hides a write window left open from an
// earlier key.
TEST_F(KeyInfoActionsTest, NoSelectedLineSaysSoAndOpensNothing) {
    list().selection()->clear();
    windows.writeVisible = true; // still open from an earlier key
    actions().newOriginalKey();
    EXPECT_EQ(messages.texts(MessageKind::MessageDialog), QStringList{"Seçili anahtar yok!"});
    EXPECT_FALSE(windows.writeVisible);
    EXPECT_FALSE(windows.write);
}

// Each action reads the selected slot first. Under a status fault of 17, each one shows the read
// error with that number and leaves its own window hidden.
TEST_F(KeyInfoActionsTest, AFailedReadSaysSoAndKeepsTheTargetWindowHidden) {
    struct Case {
        std::function<void(KeyInfoActions&)> act;
        std::function<bool()> targetVisible;
    };
    const Case cases[] = {
        {[](KeyInfoActions& a) { a.newOriginalKey(); }, [&] { return windows.writeVisible; }},
        {[](KeyInfoActions& a) { a.newCopyKey(); }, [&] { return windows.writeVisible; }},
        {[](KeyInfoActions& a) { a.showSlotDetails(); }, [&] { return windows.lookupVisible; }},
        {[](KeyInfoActions& a) { a.showKeyStatus(); }, [&] { return windows.keyStatusRoom.has_value(); }},
    };
    for (const Case& c : cases) {
        // Cleared for each case so that each expectation sees only that action's message.
        messages.clearShown();
        device.setFault(SimulatedEncoder::Fault::Status, 17);
        c.act(actions());
        EXPECT_EQ(messages.texts(MessageKind::MessageDialog), QStringList{"Okuma Hatası! Hata No: 17"});
        EXPECT_FALSE(c.targetVisible());
    }
}

// Slot 2 of the known card is empty, so the lookup opens at 12:00 and does not search.
TEST_F(KeyInfoActionsTest, DoubleClickOnAnEmptySlotOpensTheLookupWithoutASearch) {
    list().selectSlot(2);
    actions().showSlotDetails();
    ASSERT_TRUE(windows.lookupVisible && windows.lookup);
    EXPECT_EQ(windows.lookup->slot, 2);
    EXPECT_EQ(windows.lookup->hourText, "12");
    EXPECT_EQ(windows.lookup->minuteText, "00");
    EXPECT_FALSE(windows.lookup->runFind);
}

// Slot 1 holds room 101, so the lookup gets the room and 13:40 and runs a find.
TEST_F(KeyInfoActionsTest, DoubleClickOnAGuestSlotFillsTheLookupAndSearches) {
    list().selectSlot(1);
    actions().showSlotDetails();
    ASSERT_TRUE(windows.lookup);
    EXPECT_EQ(windows.lookup->roomText, "101");
    EXPECT_EQ(windows.lookup->hourText, "13");
    EXPECT_EQ(windows.lookup->minuteText, "40");
    EXPECT_TRUE(windows.lookup->runFind);
}

// "Anahtar &Durumu" opens the status of the room the card holds; an empty slot names no room. The
// lookup window open beside it stays open.
TEST_F(KeyInfoActionsTest, AnahtarDurumuOpensTheStatusOfTheRoomInTheSelectedSlot) {
    windows.lookupVisible = true;
    list().selectSlot(3);
    actions().showKeyStatus();
    EXPECT_EQ(windows.keyStatusRoom, "912");
    list().selectSlot(2);
    actions().showKeyStatus();
    // An empty slot sets the status room to an empty string rather than leaving it unset.
    EXPECT_EQ(windows.keyStatusRoom, "");
    EXPECT_TRUE(windows.lookupVisible);
}
