#pragma once

#include "KeyRegisterState.h"
#include "KeySlotRecord.h"

#include <QString>
#include <array>
#include <optional>

// What the guest key writing window holds: the texts of its boxes as the clerk left them and the
// state its find and room actions keep. The window copies its widgets into this before every action,
// so the logic that checks and writes a key never looks at a widget.
struct GuestKeyForm {
    bool copyMode = false;

    QString slotText;  // "Sayfa No"
    QString roomText;  // "Oda"
    QString shareText; // share code box (MADI1 of the stay)
    bool reservationsChosen = false;
    QString keyNumberText;        // "Anahtar No"
    QString productionNumberText; // "Üretim No"
    QString dayText;
    QString monthText;
    QString yearText;
    QString hourText;
    QString minuteText;
    std::array<bool, KeySlotRecord::OptionCount> options{};

    // SIRA of the chosen guest; 0 once a find has run and nobody was picked; empty before any find.
    std::optional<int> guestKey;

    int stayNumber = 0;     // KNO of the stay found for the room, 0 when none
    int roomHolderFlag = 0; // ODA of that stay; 0 marks a share stay
    bool inHouseFlag = false;

    QString rememberedRoomText;
    QString rememberedKeyNumberText;
    QString roomReadFromSlot; // room the slot held before an original key, as decimal text
    // The room's register row when its production number was looked up; empty before that.
    std::optional<KeyRegisterState> registerSeen;
};
