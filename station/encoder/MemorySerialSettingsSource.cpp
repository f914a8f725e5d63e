/*
 * Keeps configuration and workstation settings in two maps keyed "section/key"; a read stores the
 * default of a missing key, and a write updates its map and appends a line to the write log.
 */
#include "MemorySerialSettingsSource.h"

namespace {
QString path(const QString& section, const QString& key) {
    return section + QLatin1Char('/') + key;
}
} // namespace

QString MemorySerialSettingsSource::read(Values& values, const QString& section, const QString& key,
                                         const QString& defaultValue) {
    const auto found = values.constFind(path(section, key));
    if (found != values.constEnd())
        return found.value();
    // A read of a missing key stores its default, so later reads return that value whatever
    // default they pass, and configValue() finds it too; this store is not logged in writes_.
    values.insert(path(section, key), defaultValue);
    return defaultValue;
}

QString MemorySerialSettingsSource::readConfigValue(const QString& section, const QString& key,
                                                    const QString& defaultValue) {
    return read(config_, section, key, defaultValue);
}

void MemorySerialSettingsSource::writeConfigValue(const QString& section, const QString& key,
                                                  const QString& value) {
    config_.insert(path(section, key), value);
    // Example: section "Port", key "Baud" and value "9600" log "Port/Baud=9600"; the workstation
    // variant logs "@Port/Baud=9600".
    writes_ << path(section, key) + QLatin1Char('=') + value;
}

QString MemorySerialSettingsSource::readWorkstationConfigValue(const QString& section, const QString& key,
                                                               const QString& defaultValue) {
    return read(workstation_, section, key, defaultValue);
}

void MemorySerialSettingsSource::writeWorkstationConfigValue(const QString& section, const QString& key,
                                                             const QString& value) {
    workstation_.insert(path(section, key), value);
    writes_ << QLatin1Char('@') + path(section, key) + QLatin1Char('=') + value;
}

QString MemorySerialSettingsSource::configValue(const QString& section, const QString& key) const {
    // value() gives a null QString for a missing key and, unlike read(), stores nothing.
    return config_.value(path(section, key));
}

QString MemorySerialSettingsSource::workstationConfigValue(const QString& section, const QString& key) const {
    return workstation_.value(path(section, key));
}
