#pragma once

#include <QString>

// Reads a setting of the settings table, creating it with the default when missing.
// Lets the message operations read their settings without knowing the settings store.
class SettingsReader {
public:
    virtual ~SettingsReader() = default;
    virtual QString readSetting(const QString& section, const QString& key, const QString& defaultValue) = 0;
};
