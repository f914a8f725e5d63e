#pragma once

#include <QString>

class SettingsReader;

// Settings of section "Anahtar Yazma", read once at start-up and used when guest keys are written.
struct KeyWritingSettings {
    bool WriteKeyCountSetting = false;
    QString KeyCountFieldName = QStringLiteral("EK3");
    bool UsePosCard = true;

    static KeyWritingSettings read(SettingsReader& settings);
};
