#pragma once

#include <QString>

// Where the serial settings are kept: the program's settings table and this workstation's own
// settings. A read of a missing setting creates it with the default and returns the default;
// values are compared as exact text.
class SerialSettingsSource {
public:
    virtual ~SerialSettingsSource() = default;

    virtual QString readConfigValue(const QString& section, const QString& key,
                                    const QString& defaultValue) = 0;
    virtual void writeConfigValue(const QString& section, const QString& key, const QString& value) = 0;
    // The section is this workstation's own (it carries the computer name).
    virtual QString readWorkstationConfigValue(const QString& section, const QString& key,
                                               const QString& defaultValue) = 0;
    virtual void writeWorkstationConfigValue(const QString& section, const QString& key,
                                             const QString& value) = 0;
};
