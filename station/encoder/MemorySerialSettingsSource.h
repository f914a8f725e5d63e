#pragma once

#include "SerialSettingsSource.h"

#include <QMap>
#include <QStringList>

// Serial settings kept in memory, with a log of every write ("section/key=value", workstation
// writes marked with "@"), for tests and for tools that have no settings table.
class MemorySerialSettingsSource : public SerialSettingsSource {
public:
    QString readConfigValue(const QString& section, const QString& key, const QString& defaultValue) override;
    void writeConfigValue(const QString& section, const QString& key, const QString& value) override;
    QString readWorkstationConfigValue(const QString& section, const QString& key,
                                       const QString& defaultValue) override;
    void writeWorkstationConfigValue(const QString& section, const QString& key,
                                     const QString& value) override;

    // The stored value, or a null string when the setting does not exist.
    QString configValue(const QString& section, const QString& key) const;
    QString workstationConfigValue(const QString& section, const QString& key) const;
    const QStringList& writes() const { return writes_; }
    void clearWrites() { writes_.clear(); }

private:
    using Values = QMap<QString, QString>;
    static QString read(Values& values, const QString& section, const QString& key,
                        const QString& defaultValue);

    Values config_;
    Values workstation_;
    QStringList writes_;
};
