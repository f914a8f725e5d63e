/*
 * Erases slots through link_ and shows the result in list_, and opens the guest key windows from
 * the selected slot. The window handlers share readSelectedSlot: it hides the window about to be
 * refreshed, takes the selected slot and reads it, stopping with a message when nothing is
 * selected or the read fails. windows_ may be null; the read still happens then, but no window is
 * shown.
 */
#include "KeyInfoActions.h"

#include "EncoderLink.h"
#include "EncoderStatus.h"
#include "EncoderTexts.h"
#include "GuestKeyPreparation.h"
#include "GuestKeyWindows.h"
#include "KeyInfoList.h"
#include "StationMessages.h"

#include <QCoreApplication>

namespace {
// The line a slot shows once it has been erased.
const QString EmptySlotLine = QStringLiteral("   ---");
}

bool KeyInfoActions::erase(int slot) {
    // On failure the slot's line is left unchanged.
    if (link_.EraseSlot(slot) != EncoderStatus::Success)
        return false;
    list_.setLine(slot, EmptySlotLine);
    return true;
}

void KeyInfoActions::eraseSelected() {
    if (const int slot = list_.selectedSlot())
        erase(slot);
}

void KeyInfoActions::eraseAll() {
    // Every slot from 1 to 4 is tried, even after a failed one, and the results are ignored.
    for (int slot = 1; slot <= KeyInfoList::SlotCount; ++slot)
        erase(slot);
}

std::optional<KeyInfoActions::SlotRead> KeyInfoActions::readSelectedSlot(Target target) {
    if (windows_) {
        if (target == Target::WriteWindow)
            windows_->hideWriteWindow();
        else if (target == Target::LookupWindow)
            windows_->hideLookupWindow();
    }
    // Lets the hide take effect before the encoder read; StatusWindow hides nothing.
    QCoreApplication::processEvents();
    const int slot = list_.selectedSlot();
    if (slot == 0) {
        messages_.ShowStationMessage(QStringLiteral("Seçili anahtar yok!"));
        return std::nullopt;
    }
    SlotRead read{slot, 0, {}};
    read.status = link_.ReadSlot(slot, read.record);
    // An empty slot counts as read and keeps its status, so the lookup window can show it as
    // empty.
    if (read.status != EncoderStatus::Success && read.status != EncoderStatus::EmptySlot) {
        messages_.ShowStationMessage(
            EncoderStatus::isLinkFailure(read.status)
                ? QStringLiteral("Okuma Hatası! ") + EncoderTexts::linkFailureText(read.status)
                : QStringLiteral("Okuma Hatası! Hata No: ") + QString::number(read.status));
        return std::nullopt;
    }
    return read;
}

void KeyInfoActions::newOriginalKey() {
    const auto read = readSelectedSlot(Target::WriteWindow);
    if (read && windows_)
        windows_->showWriteWindow(GuestKeyPreparation::originalKey(
            read->slot, read->record, GuestKeyPreparation::defaultOptions(settings_)));
}

void KeyInfoActions::newCopyKey() {
    const auto read = readSelectedSlot(Target::WriteWindow);
    if (read && windows_)
        windows_->showWriteWindow(
            GuestKeyPreparation::copyKey(read->slot, GuestKeyPreparation::defaultOptions(settings_)));
}

void KeyInfoActions::showSlotDetails() {
    const auto read = readSelectedSlot(Target::LookupWindow);
    if (read && windows_)
        windows_->showLookupWindow(GuestKeyPreparation::lookup(read->slot, read->status, read->record));
}

void KeyInfoActions::showKeyStatus() {
    const auto read = readSelectedSlot(Target::StatusWindow);
    if (read && windows_)
        windows_->showKeyStatusWindow(
            read->status == EncoderStatus::Success ? QString::number(read->record.roomNumber) : QString());
}
