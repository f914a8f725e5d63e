#pragma once

#include "KeySlotRecord.h"

#include <QString>
#include <array>

class SettingsReader;

// The five key options as the key windows show them (section "Anahtar Opsiyonlari"): whether each
// box is shown and its caption. A hidden box still counts when it is checked.
struct KeyOptionSettings {
    std::array<bool, KeySlotRecord::OptionCount> visible{};
    std::array<QString, KeySlotRecord::OptionCount> captions;

    static KeyOptionSettings read(SettingsReader& settings);
};
