/*
 * Adapts SettingsStore to SerialSettingsSource by forwarding each call unchanged to the store's
 * method of the same kind. The plain pair goes to the shared settings, the workstation pair to
 * this workstation's section.
 */
#include "StoredSerialSettings.h"

#include "SettingsStore.h"

QString StoredSerialSettings::readConfigValue(const QString& section, const QString& key,
                                              const QString& defaultValue) {
    return store_.ReadConfigValue(section, key, defaultValue);
}

void StoredSerialSettings::writeConfigValue(const QString& section, const QString& key,
                                            const QString& value) {
    store_.WriteConfigValue(section, key, value);
}

// KeyWritingSettings::read also reads the read-back switch through this call, so it serves more
// than the port settings.
QString StoredSerialSettings::readWorkstationConfigValue(const QString& section, const QString& key,
                                                         const QString& defaultValue) {
    return store_.ReadWorkstationConfigValue(section, key, defaultValue);
}

void StoredSerialSettings::writeWorkstationConfigValue(const QString& section, const QString& key,
                                                       const QString& value) {
    store_.WriteWorkstationConfigValue(section, key, value);
}
