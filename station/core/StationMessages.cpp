/*
 * Wraps the message service's dialogs so the polling timer stays paused, through a Pause guard,
 * until the dialog returns.
 */
#include "StationMessages.h"

#include "MessageService.h"
#include "PollingTimer.h"

void StationMessages::ShowStationMessage(const QString& text) {
    PollingTimer::Pause pause(timer_);
    messages_.ShowMessageDialog(text);
}

bool StationMessages::AskStationConfirmation(const QString& text) {
    PollingTimer::Pause pause(timer_);
    return messages_.AskConfirmation(text);
}
