#pragma once

#include "SerialSettingsSource.h"

class SettingsStore;

// The encoder port's settings as the settings store keeps them: the settings table for the
// shared ones, this workstation's own section for the device paths.
class StoredSerialSettings : public SerialSettingsSource {
public:
    explicit StoredSerialSettings(SettingsStore& store) : store_(store) {}

    QString readConfigValue(const QString& section, const QString& key, const QString& defaultValue) override;
    void writeConfigValue(const QString& section, const QString& key, const QString& value) override;
    QString readWorkstationConfigValue(const QString& section, const QString& key,
                                       const QString& defaultValue) override;
    void writeWorkstationConfigValue(const QString& section, const QString& key,
                                     const QString& value) override;

private:
    SettingsStore& store_;
};
