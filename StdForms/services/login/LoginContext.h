#pragma once

class Clock;
class DatabaseConnector;
class MessageService;
class PasswordHasher;
class SchemaMaintenance;
class SettingsStore;
class SqlStatements;
class StationHome;
class TFSDM;
class TVelmoraDB;
struct ApplicationProfile;
struct CurrentUserState;

// The parts of the shared data module the login, the rights and the database
// operations work with.
struct LoginContext {
    TFSDM& sdm; // the login switches: SecurityActive, FormNameRecordMode, HostName, UserLanguage
    TVelmoraDB& db;
    TVelmoraDB& dbSetup;
    SqlStatements& statements;
    SettingsStore& settings;
    MessageService& messages;
    SchemaMaintenance& schema;
    DatabaseConnector& connector;
    const StationHome& home;
    const ApplicationProfile& profile;
    Clock& clock;
    PasswordHasher& hasher;
    CurrentUserState& user;
};
