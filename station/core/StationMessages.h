#pragma once

#include <QString>

class MessageService;
class PollingTimer;

// The station's own message and confirmation: the polling timer is paused while the dialog
// is open, so no tick talks to the encoder behind the user's back.
class StationMessages {
public:
    StationMessages(MessageService& messages, PollingTimer& timer) : messages_(messages), timer_(timer) {}

    void ShowStationMessage(const QString& text);
    bool AskStationConfirmation(const QString& text);

    MessageService& messages() { return messages_; }

private:
    MessageService& messages_;
    PollingTimer& timer_;
};
