#pragma once

#include "SqlConnectionParameters.h"
#include "SqlEngine.h"

#include <QString>
#include <QTemporaryDir>
#include <memory>

// A fresh database for one test, on the engine named by VELMORA_TEST_ENGINE
// ("sqlite", the default, or "postgres"). SQLite: a file in a temporary
// folder. PostgreSQL: a new database with a unique name on the server named
// by VELMORA_TEST_PGHOST / VELMORA_TEST_PGPORT / VELMORA_TEST_PGUSER, dropped
// again by the destructor. When VELMORA_TEST_PGTEMPLATE names a template made
// by createHotelTemplate(), a hotel database is a copy of it instead of a new
// schema load (which costs far more than the copy).
class TestDatabase {
public:
    enum class Content { Empty, HotelSchema };

    explicit TestDatabase(Content content = Content::Empty);
    ~TestDatabase();
    TestDatabase(const TestDatabase&) = delete;
    TestDatabase& operator=(const TestDatabase&) = delete;

    static SqlEngine engine();
    // Parameters of the test's database.
    SqlConnectionParameters parameters() const;
    // Parameters at server level, for listing and creating databases:
    // PostgreSQL: the server's "postgres" database; SQLite: the folder of
    // the test's file.
    SqlConnectionParameters serverParameters() const;
    // The database name (PostgreSQL) or the file path (SQLite).
    QString name() const { return name_; }
    // PostgreSQL: the setting every session on the test's database starts with from now on, as
    // a site may have set it for its database (ALTER DATABASE ... SET). SQLite has no such
    // settings and stays as it is.
    void setServerDefault(const QString& setting, const QString& value);
    // A name no database of the server has yet, for tests that create one.
    static QString uniqueName();
    // PostgreSQL: creates the hotel template named by VELMORA_TEST_PGTEMPLATE.
    // Runs once per server, before the tests start (scripts/check does it):
    // a copy fails while another session is connected to its template.
    static void createHotelTemplate();

private:
    std::unique_ptr<QTemporaryDir> folder_;
    QString name_;
};
