/*
 * Wires the station's parts together and brings them up. The constructor connects the timer's tick
 * to PollingTick, and the link's trace and bad-reply signals to the view and station messages.
 * startUp applies the serial settings, then opens the port and enables polling only when they are
 * valid. serialSettingsChanged repeats those steps later.
 */
#include "Station.h"

#include "EncoderError.h"
#include "MessageService.h"
#include "SerialSettings.h"
#include "StationView.h"

// These members take references to link_, timer_ and keyList_. Those are declared earlier in
// Station.h, so they are built first; reordering the declarations would hand over unbuilt objects.
Station::Station(MessageService& messages, SettingsReader& settings, SerialSettingsSource& serialSettings,
                 StationView& view, QObject* parent)
    : QObject(parent), messages_(messages), settings_(settings), serialSettings_(serialSettings),
      stationMessages_(messages, timer_), tick_(link_, keyList_, view, timer_),
      keyActions_(link_, keyList_, stationMessages_, settings),
      commands_(link_, view, timer_, stationMessages_) {
    connect(&timer_, &PollingTimer::tick, this, [this] { tick_.run(); });
    connect(&link_, &EncoderLink::traceLine, this, [&view](const QString& line) { view.appendTrace(line); });
    // A malformed reply becomes a station message, which pauses polling while it is shown.
    connect(&link_, &EncoderLink::badReply, this,
            [this](const QString& message) { stationMessages_.ShowStationMessage(message); });
}

Station::~Station() {
    shutDown();
}

bool Station::startUp(const std::function<bool()>& login, const std::function<void()>& createKeyWindows) {
    if (!login())
        return false;
    serialSettingsValid_ = applySerialSettings();
    if (serialSettingsValid_)
        openPort();
    createKeyWindows();
    keyWriting_ = KeyWritingSettings::read(settings_, serialSettings_);
    // Cleared so the first tick after start-up lists a transponder that is already lying on the
    // encoder.
    tick_.forgetTransponder();
    startedUp_ = true;
    if (serialSettingsValid_)
        timer_.enable();
    return true;
}

bool Station::applySerialSettings() {
    try {
        SerialSettings::ApplySerialSettings(serialSettings_, link_);
        return true;
    } catch (const EncoderError& error) {
        messages_.ShowError(error.message());
        return false;
    }
}

void Station::openPort() {
    // An open port is kept as it is, so a settings change does not reopen it.
    if (link_.isOpen())
        return;
    try {
        link_.open();
    } catch (const EncoderError& error) {
        // A failed open is only reported. The callers go on and enable polling regardless.
        messages_.ShowMessageDialog(error.message());
    }
}

void Station::serialSettingsChanged() {
    serialSettingsValid_ = applySerialSettings();
    if (!serialSettingsValid_)
        return;
    openPort();
    // Before start-up has finished, enabling is left to startUp, which first needs the login and
    // the key windows.
    if (startedUp_)
        timer_.enable();
}

void Station::shutDown() {
    // The timer stops before the link closes, so no tick reaches a closed port.
    timer_.disable();
    link_.close();
}
