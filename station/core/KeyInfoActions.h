#pragma once

#include "KeySlotRecord.h"

#include <optional>

class EncoderLink;
class GuestKeyWindows;
class KeyInfoList;
class SettingsReader;
class StationMessages;

// What the buttons of the key information window do: erase the selected slot or all four,
// and prepare the guest key windows from the selected slot.
class KeyInfoActions {
public:
    KeyInfoActions(EncoderLink& link, KeyInfoList& list, StationMessages& messages, SettingsReader& settings)
        : link_(link), list_(list), messages_(messages), settings_(settings) {}

    EncoderLink& link() { return link_; }

    void setGuestKeyWindows(GuestKeyWindows* windows) { windows_ = windows; }

    // "&Sil": a slot erased without failure shows as empty; a failure changes nothing.
    void eraseSelected();
    // "&Tümünü Sil": each slot erased without failure shows as empty.
    void eraseAll();
    // "Yeni &Asıl" and "Yeni &Kopya".
    void newOriginalKey();
    void newCopyKey();
    // Double-click on a line: the lookup window with the slot's content.
    void showSlotDetails();
    // "Anahtar &Durumu": the key status window for the room of the key in the selected slot.
    void showKeyStatus();

private:
    struct SlotRead {
        int slot;
        int status;
        KeySlotRecord record;
    };
    enum class Target { WriteWindow, LookupWindow, StatusWindow };
    std::optional<SlotRead> readSelectedSlot(Target target);
    bool erase(int slot);

    EncoderLink& link_;
    KeyInfoList& list_;
    StationMessages& messages_;
    SettingsReader& settings_;
    GuestKeyWindows* windows_ = nullptr;
};
