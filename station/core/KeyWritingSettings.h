#pragma once

#include <QString>

class SerialSettingsSource;
class SettingsReader;

// Settings of section "Anahtar Yazma", and this workstation's section "Anahtar", read once at
// start-up and used when guest keys are written.
struct KeyWritingSettings {
    bool WriteKeyCountSetting = false;
    QString KeyCountFieldName = QStringLiteral("EK3");
    bool UsePosCard = true;
    // A written key is read back and compared; off for an encoder that cannot read back.
    bool VerifyWrittenKey = true;
    // This workstation's name: a key write under way belongs to it (InterruptedKeyWrites).
    QString StationName = thisStation();

    static QString thisStation();

    static KeyWritingSettings read(SettingsReader& settings, SerialSettingsSource& workstation);
};
