#pragma once

// A station without windows on an encoder simulator over a pseudo-terminal: the tests drive
// the polling tick, the key information actions and the menu commands and look at the card,
// the messages shown and what the windows were told.

#include "EncoderSimServer.h"
#include "GuestKeySlot.h"
#include "GuestKeyWindows.h"
#include "MemorySerialSettingsSource.h"
#include "MemorySettings.h"
#include "QuickEncoderTiming.h"
#include "ScriptedMessageService.h"
#include "SerialSettings.h"
#include "SimulatedEncoder.h"
#include "SlotCodec.h"
#include "Station.h"
#include "StationHome.h"
#include "StationView.h"
#include "SystemClock.h"

#include <QMap>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

// What the station told its windows.
class RecordedView : public StationView {
public:
    void setConnectionText(const QString& text) override { connectionText = text; }
    void showKeyWindow() override {
        keyWindowVisible = true;
        ++keyWindowShows;
    }
    void hideKeyWindow() override { keyWindowVisible = false; }
    void showPrompt() override { promptShown = true; }
    void hidePrompt() override { promptShown = false; }
    bool promptVisible() const override { return promptShown && !cancelPrompt; }
    void appendTrace(const QString& line) override { trace.append(line); }

    QString connectionText;
    bool keyWindowVisible = false;
    int keyWindowShows = 0;
    bool promptShown = false;
    bool cancelPrompt = false; // the user's "&Vazgeç"
    QStringList trace;
};

// The guest key windows as the key information window prepares them.
class RecordedGuestKeyWindows : public GuestKeyWindows {
public:
    void hideWriteWindow() override { writeVisible = false; }
    void showWriteWindow(const GuestKeyWritePreparation& p) override {
        writeVisible = true;
        write = p;
    }
    void hideLookupWindow() override { lookupVisible = false; }
    void showLookupWindow(const GuestKeyLookupPreparation& p) override {
        lookupVisible = true;
        lookup = p;
    }
    void showKeyStatusWindow(const QString& room) override { keyStatusRoom = room; }
    void hideKeyStatusWindow() override { keyStatusRoom.reset(); }
    bool writeVisible = false;
    bool lookupVisible = false;
    std::optional<QString> keyStatusRoom;
    std::optional<GuestKeyWritePreparation> write;
    std::optional<GuestKeyLookupPreparation> lookup;
};

// Messages that also note whether polling was running while each one was shown.
class TimerWatchingMessages : public ScriptedMessageService {
public:
    using ScriptedMessageService::ScriptedMessageService;
    PollingTimer* timer = nullptr;
    std::vector<bool> pollingWhileShown;

protected:
    void present(MessageKind kind, const QString& text) override {
        pollingWhileShown.push_back(timer && timer->isRunning());
        ScriptedMessageService::present(kind, text);
    }
    bool ask(MessageKind kind, const QString& text) override {
        pollingWhileShown.push_back(timer && timer->isRunning());
        return ScriptedMessageService::ask(kind, text);
    }
};

class SimulatedStation : public testing::Test {
protected:
    void SetUp() override {
        device.setPacing(false);
        server.start();
        serial.writeWorkstationConfigValue(SerialSettings::section(), SerialSettings::devicePathKey("COM1"),
                                           server.devicePath());
        messages.timer = &station->timer();
        station->link().setTiming(quickEncoderTiming());
    }

    bool startUp() {
        return station->startUp([] { return true; }, [this] { ++keyWindowsCreated; });
    }

    // A card with a guest key in slot 1, slot 2 empty, guest keys in slots 3 and 4.
    void layKnownCard() {
        device.setSlot(1, guestKeySlot(101, 2, 3, QDate(2031, 7, 15), 41, 0b101));
        device.eraseSlot(2);
        device.setSlot(3, guestKeySlot(912, 1, 63, QDate(2030, 1, 1), 0));
        device.setSlot(4, guestKeySlot(7, 5, 0, QDate(2029, 12, 31), 71));
        device.setTransponderCode(123456);
        device.layCard();
    }

    QStringList knownCardLines() const {
        return {"Misafir odası 101/2  Ayrılış Tarihi: 15/7 13:40 Ür. No: 3", "   ---",
                "Misafir odası 912/1  Ayrılış Tarihi: 1/1 0:00 Ür. No: 63",
                "Misafir odası 7/5  Ayrılış Tarihi: 31/12 23:40 Ür. No: 0"};
    }

    QTemporaryDir dir;
    StationHome home{dir.path()};
    SystemClock clock;
    SimulatedEncoder device;
    EncoderSimServer server{device};
    MemorySerialSettingsSource serial;
    MemorySettings settings;
    TimerWatchingMessages messages{home, clock};
    RecordedView view;
    std::unique_ptr<Station> station = std::make_unique<Station>(messages, settings, serial, view);
    int keyWindowsCreated = 0;
};
