#pragma once

#include <QString>

// Where a setting is kept.
enum class SettingPlace {
    Config,            // CONFIG table, read with ReadConfigValue
    WorkstationConfig, // CONFIG table, section prefixed with the computer name
    DatabaseIni,       // Database.Ini in the station home
};

// One setting the program reads: where, under which section and key, with which default,
// and by whom. A default that is worked out at the time of reading is described in readBy.
struct SettingDefinition {
    SettingPlace place;
    QString section;
    QString key;
    QString defaultValue;
    QString readBy;
};
