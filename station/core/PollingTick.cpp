#include "PollingTick.h"

#include "EncoderLink.h"
#include "EncoderStatus.h"
#include "KeyInfoList.h"
#include "PollingTimer.h"
#include "SlotLineText.h"
#include "StationView.h"

#include <QCoreApplication>

void PollingTick::run() {
    PollingTimer::Pause pause(timer_);
    const int result = link_.PollTransponder();
    // Another exchange (a key being written or erased) holds the encoder: this tick learns
    // nothing about the transponder and leaves everything as it is.
    if (result == EncoderStatus::Busy)
        return;
    if (EncoderStatus::isLinkFailure(result)) {
        view_.setConnectionText(QStringLiteral("Bağlantı Yok"));
        clearKeyWindow();
        return;
    }
    view_.setConnectionText(QStringLiteral("Bağlanıldı"));
    if (result == 0)
        clearKeyWindow();
    else if (!keyWindowShown_)
        listSlots();
}

void PollingTick::clearKeyWindow() {
    list_.clear();
    view_.hideKeyWindow();
    keyWindowShown_ = false;
}

void PollingTick::listSlots() {
    keyWindowShown_ = true;
    view_.showKeyWindow();
    list_.clear();
    for (int slot = 1; slot <= KeyInfoList::SlotCount; ++slot) {
        KeySlotRecord record;
        const int status = link_.ReadSlot(slot, record);
        list_.appendLine(SlotLineText::line(status, record));
        QCoreApplication::processEvents();
    }
}
