/*
 * Runs the menu's encoder commands and turns each answer into one station message. readTransponder
 * first waits for a transponder, then reads slot 1's header and the transponder code. The version
 * and project code are read straight away. Each text method returns the encoder's error text when
 * its read fails.
 */
#include "StationCommands.h"

#include "EncoderLink.h"
#include "EncoderStatus.h"
#include "EncoderTexts.h"
#include "PollingTimer.h"
#include "StationMessages.h"
#include "StationView.h"
#include "TransponderWait.h"

#include <QCoreApplication>

bool StationCommands::WaitForTransponder() {
    // Polling stays paused for the whole wait, so no tick polls the encoder alongside the wait's
    // own polling.
    PollingTimer::Pause pause(timer_);
    view_.showPrompt();
    // The callback keeps events flowing so the prompt's cancel button works. It returns false once
    // the prompt is hidden, which ends the wait.
    const bool found = TransponderWait::WaitForTransponder(link_, [this] {
        QCoreApplication::processEvents();
        return view_.promptVisible();
    });
    view_.hidePrompt();
    return found;
}

QString StationCommands::transponderText() {
    KeySlotRecord record;
    const int status = link_.ReadSlotHeader(1, record);
    // An empty slot gets its own message rather than an error text.
    if (status == EncoderStatus::EmptySlot)
        return QStringLiteral("Boş Anahtar!");
    if (status != EncoderStatus::Success)
        return EncoderTexts::errorText(status);
    QString text = QStringLiteral("Oda: ") + QString::number(record.roomNumber) +
                   QStringLiteral("\nAnahtar No: ") + QString::number(record.keyNumber);
    QString code;
    // A failed code read only drops the code line; the room and key number are still shown.
    if (link_.ReadTransponderCode(code) == EncoderStatus::Success)
        text += QStringLiteral("\n") + EncoderTexts::transponderCodeText(code);
    return text;
}

void StationCommands::readTransponder() {
    if (!WaitForTransponder()) {
        messages_.ShowStationMessage(QStringLiteral("Transponderi okuma iptal edildi!"));
        return;
    }
    messages_.ShowStationMessage(transponderText());
}

QString StationCommands::encoderVersionText() {
    int technology = 0, major = 0, minor = 0;
    const int status = link_.ReadEncoderVersion(technology, major, minor);
    if (status != EncoderStatus::Success)
        return EncoderTexts::errorText(status);
    return EncoderTexts::versionText(technology, major, minor);
}

void StationCommands::showEncoderVersion() {
    messages_.ShowStationMessage(encoderVersionText());
}

QString StationCommands::projectCodeText() {
    int code = 0;
    const int status = link_.ReadProjectCode(code);
    if (status != EncoderStatus::Success)
        return EncoderTexts::errorText(status);
    return EncoderTexts::projectCodeText(code);
}

void StationCommands::showProjectCode() {
    messages_.ShowStationMessage(projectCodeText());
}
