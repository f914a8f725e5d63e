#pragma once

#include <QString>
#include <array>

class SettingsReader;

// The five key options as the key windows show them (section "Anahtar Opsiyonlari"): whether each
// box is shown and its caption. A hidden box still counts when it is checked.
struct KeyOptionSettings {
    static constexpr int OptionCount = 5;

    std::array<bool, OptionCount> visible{};
    std::array<QString, OptionCount> captions;

    static KeyOptionSettings read(SettingsReader& settings);
};
