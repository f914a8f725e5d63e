#pragma once

#include "SettingsReader.h"

#include <QMap>
#include <QStringList>

// Settings held in memory under "section/key", for logic that reads its settings through a
// SettingsReader. As in the settings store, a setting read for the first time keeps its default.
// Records the order of the settings read.
class MemorySettings : public SettingsReader {
public:
    QString readSetting(const QString& section, const QString& key, const QString& defaultValue) override {
        const QString name = section + u'/' + key;
        read.append(name);
        if (!values.contains(name))
            values.insert(name, defaultValue);
        return values.value(name);
    }

    QMap<QString, QString> values;
    QStringList read;
};
