#pragma once

#include "EncoderLink.h"
#include "KeyInfoActions.h"
#include "KeyInfoList.h"
#include "KeyWritingSettings.h"
#include "PollingTick.h"
#include "PollingTimer.h"
#include "StationCommands.h"
#include "StationMessages.h"

#include <QObject>
#include <functional>

class MessageService;
class SerialSettingsSource;
class SettingsReader;
class StationView;

// The station without its windows: the encoder link and its port, the polling timer and
// tick, the key information list and its actions, the menu's encoder commands, and the
// start-up that brings them up in order. The main window owns one.
class Station : public QObject {
    Q_OBJECT
public:
    Station(MessageService& messages, SettingsReader& settings, SerialSettingsSource& serialSettings,
            StationView& view, QObject* parent = nullptr);
    ~Station() override;

    // Runs once the main window is shown: login (false from it means the user cancelled and
    // the program ends: start-up returns false), the serial settings and the port, the key
    // windows (created even when the serial settings are wrong, so that every menu entry
    // finds its window), the key-writing settings, then polling. With wrong serial settings
    // polling waits until they are corrected in "Bağlantı Ayarları".
    bool startUp(const std::function<bool()>& login, const std::function<void()>& createKeyWindows);

    // After the serial settings dialog: applies the stored settings again and, when they are
    // valid, opens the port if it is closed and lets polling run.
    void serialSettingsChanged();
    // Closing the main window: polling stops and the port is closed.
    void shutDown();

    bool startedUp() const { return startedUp_; }
    bool serialSettingsValid() const { return serialSettingsValid_; }
    const KeyWritingSettings& keyWritingSettings() const { return keyWriting_; }

    EncoderLink& link() { return link_; }
    PollingTimer& timer() { return timer_; }
    KeyInfoList& keyList() { return keyList_; }
    StationMessages& stationMessages() { return stationMessages_; }
    PollingTick& tick() { return tick_; }
    KeyInfoActions& keyActions() { return keyActions_; }
    StationCommands& commands() { return commands_; }

private:
    bool applySerialSettings();
    void openPort();

    MessageService& messages_;
    SettingsReader& settings_;
    SerialSettingsSource& serialSettings_;
    EncoderLink link_;
    PollingTimer timer_;
    KeyInfoList keyList_;
    StationMessages stationMessages_;
    PollingTick tick_;
    KeyInfoActions keyActions_;
    StationCommands commands_;
    KeyWritingSettings keyWriting_;
    bool serialSettingsValid_ = false;
    bool startedUp_ = false;
};
