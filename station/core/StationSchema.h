#pragma once

class MessageService;
class SettingsStore;
class SqlConnection;

// The station's own additions to its tables, for hotel databases made before them. Each step runs
// once per database and is remembered by its marker in CONFIG; a failed step is shown in the status
// bar and tried again at the next start.
class StationSchema {
public:
    static void update(SqlConnection& db, SettingsStore& settings, MessageService& messages);

private:
    static void addKeyWriteResultColumn(SqlConnection& db);
    static void addRoomIndex(SqlConnection& db);
    static void addStationColumn(SqlConnection& db);
};
