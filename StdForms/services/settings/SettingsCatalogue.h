#pragma once

#include "SettingDefinition.h"

#include <QList>
#include <optional>

// Every setting the program reads, listed once, so that the settings list and the tests see
// the same keys and defaults as the code that reads them.
class SettingsCatalogue {
public:
    static const QList<SettingDefinition>& all();
    static std::optional<SettingDefinition> find(SettingPlace place, const QString& section,
                                                 const QString& key);
};
