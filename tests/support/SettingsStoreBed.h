#pragma once
// What the settings store stands on: a station home in a temporary folder, a clock standing at a
// fixed time, scripted messages and the station's profile. The store's connection opens only when a
// test gives it a database (db.setParameters) and reads a database setting.
#include "ApplicationProfile.h"
#include "ManualClock.h"
#include "ScriptedMessageService.h"
#include "SettingsStore.h"
#include "StationHome.h"
#include "TVelmoraDB.h"
#include "TestPrinters.h"

#include <QTemporaryDir>

struct SettingsStoreBed {
    QTemporaryDir homeFolder;
    StationHome home{homeFolder.path()};
    ManualClock clock{QDateTime(QDate(2026, 3, 5), QTime(14, 20, 0))};
    ScriptedMessageService messages{home, clock};
    ApplicationProfile profile = ApplicationProfile::station();
    TVelmoraDB db;
    SettingsStore settings{db, messages, home, profile};
};
