#pragma once

#include "KeySlotRecord.h"

#include <QString>
#include <array>
#include <optional>

// The values the key information window hands to the guest key writing window for a new
// original key ("Yeni &Asıl") or a new copy key ("Yeni &Kopya") in the selected slot.
struct GuestKeyWritePreparation {
    bool copyMode = false;
    QString caption;
    int slot = 0; // "Sayfa No"
    // The room the slot held before, as decimal text ("0" for an empty slot); original keys only,
    // so that a rewritten original key of the same room can be told.
    std::optional<QString> roomReadFromSlot;
    // The room selection is cleared; these are the remaining boxes.
    QString keyNumberText;
    QString productionNumberText;
    QString dayText;
    QString monthText;
    QString yearText;
    QString hourText;
    QString minuteText;
    std::array<bool, KeySlotRecord::OptionCount> options{};
};

// The values the key information window hands to the guest key lookup window for a
// double-clicked slot.
struct GuestKeyLookupPreparation {
    int slot = 0;
    QString roomText;
    QString keyNumberText;
    QString productionNumberText;
    QString dayText;
    QString monthText;
    QString hourText;
    QString minuteText;
    // The key's options; empty for an empty slot, whose boxes keep their previous state.
    std::optional<std::array<bool, KeySlotRecord::OptionCount>> options;
    // The guests of the room's stay are looked up at once (the slot holds a room).
    bool runFind = false;
};

// The guest key writing and lookup windows as the key information window drives them.
class GuestKeyWindows {
public:
    virtual ~GuestKeyWindows() = default;

    virtual void hideWriteWindow() = 0;
    // Puts the prepared values into the writing window, remembers the room text and the key
    // number text now shown and, for an original key, the room read from the slot, then reads
    // the room list and shows the window; when that read fails the window stays hidden.
    virtual void showWriteWindow(const GuestKeyWritePreparation& preparation) = 0;
    virtual void hideLookupWindow() = 0;
    // Shows the lookup window with the slot's values and an empty guest memo; runs its find
    // when the preparation asks for it.
    virtual void showLookupWindow(const GuestKeyLookupPreparation& preparation) = 0;
    // Shows "Anahtar Durumu" listing the room's keys; an empty room lets the clerk type one.
    virtual void showKeyStatusWindow(const QString& room) = 0;
    virtual void hideKeyStatusWindow() = 0;
};
