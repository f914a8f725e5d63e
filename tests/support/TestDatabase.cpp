/*
 * Gives each test its own database on the engine chosen by VELMORA_TEST_ENGINE, taking the
 * PostgreSQL server's host, port and user from the environment and throwing when one of them is
 * missing. On SQLite the database is a file inside a temporary folder. On PostgreSQL it is a
 * uniquely named database, created through a connection to the server's "postgres" database and
 * dropped again in the destructor. A hotel database is either copied from the template that
 * createHotelTemplate() built, or gets the schema loaded after it is created.
 */
#include "TestDatabase.h"

#include "HotelSchema.h"
#include "SqlConnection.h"
#include "SqlDialect.h"

#include <QAtomicInteger>
#include <QCoreApplication>
#include <QRandomGenerator>
#include <stdexcept>

namespace {

// An empty value counts as unset, so exporting the variable with no value still fails here rather
// than later with a bad connection.
QString requiredVariable(const char* name) {
    const QString value = qEnvironmentVariable(name);
    if (value.isEmpty())
        throw std::runtime_error(std::string(name) +
                                 " is not set: PostgreSQL tests run through scripts/check (or pg_start)");
    return value;
}

// The port text goes through toInt(), so a port that is not a number becomes 0 instead of
// throwing.
SqlConnectionParameters serverLevel() {
    return SqlConnectionParameters::postgres(
        requiredVariable("VELMORA_TEST_PGHOST"), requiredVariable("VELMORA_TEST_PGPORT").toInt(),
        QStringLiteral("postgres"), requiredVariable("VELMORA_TEST_PGUSER"));
}

SqlConnectionParameters onDatabase(const QString& name) {
    SqlConnectionParameters p = serverLevel();
    p.database = name;
    return p;
}

// The hotel template's name, empty when the run has none.
QString hotelTemplateName() {
    const QString name = qEnvironmentVariable("VELMORA_TEST_PGTEMPLATE");
    // The name is checked before it is spliced into CREATE DATABASE and ALTER DATABASE text, and
    // lowercased to match PostgreSQL's folding of unquoted names.
    if (!name.isEmpty() && !SqlDialect::isValidDatabaseName(name))
        throw std::runtime_error("VELMORA_TEST_PGTEMPLATE is not a database name");
    return name.toLower();
}

} // namespace

SqlEngine TestDatabase::engine() {
    // Matching ignores case, so "Postgres" and "POSTGRESQL" both pick PostgreSQL; any unset
    // variable means SQLite.
    const QString name = qEnvironmentVariable("VELMORA_TEST_ENGINE", QStringLiteral("sqlite")).toLower();
    if (name == u"postgres" || name == u"postgresql")
        return SqlEngine::Postgres;
    if (name == u"sqlite")
        return SqlEngine::Sqlite;
    throw std::runtime_error("VELMORA_TEST_ENGINE must be sqlite or postgres");
}

// The process id keeps parallel test programs apart, the atomic counter keeps threads of one
// program apart, and the random part covers names left behind by an earlier run with the same pid.
QString TestDatabase::uniqueName() {
    static QAtomicInteger<int> counter;
    return QStringLiteral("velmora_test_%1_%2_%3")
        .arg(QCoreApplication::applicationPid())
        .arg(++counter)
        .arg(QRandomGenerator::global()->bounded(1000000));
}

TestDatabase::TestDatabase(Content content) {
    if (engine() == SqlEngine::Sqlite) {
        folder_ = std::make_unique<QTemporaryDir>();
        name_ = folder_->filePath(QStringLiteral("velmora.db"));
        SqlConnection::createSqliteFile(name_);
    } else {
        name_ = uniqueName();
        SqlConnection server(serverParameters());
        const QString hotelTemplate = hotelTemplateName();
        if (content == Content::HotelSchema && !hotelTemplate.isEmpty()) {
            // The template copy already holds the schema, so returning here skips the costly
            // schema load below.
            server.execNative(QStringLiteral("CREATE DATABASE %1 TEMPLATE %2").arg(name_, hotelTemplate));
            return;
        }
        server.dialect().createDatabase(server, name_);
    }
    // Reached on SQLite, and on PostgreSQL when no template is set or the content is empty.
    if (content == Content::HotelSchema) {
        SqlConnection connection(parameters());
        HotelSchema::create(connection);
    }
}

void TestDatabase::createHotelTemplate() {
    const QString name = hotelTemplateName();
    if (name.isEmpty())
        throw std::runtime_error("VELMORA_TEST_PGTEMPLATE is not set");
    SqlConnection server(serverLevel());
    server.dialect().createDatabase(server, name);
    {
        SqlConnection connection(onDatabase(name));
        HotelSchema::create(connection);
    }
    // Nobody may connect to it from now on, and database lists leave it out.
    server.execNative(
        QStringLiteral("ALTER DATABASE %1 WITH IS_TEMPLATE true ALLOW_CONNECTIONS false").arg(name));
}

TestDatabase::~TestDatabase() {
    if (engine() != SqlEngine::Postgres)
        return;
    // Only the drop is guarded; an exception escaping a destructor would end the program.
    try {
        SqlConnection server(serverParameters());
        server.dialect().dropDatabase(server, name_);
    } catch (const std::exception&) {
        // A database left behind disappears with the throwaway server.
    }
}

void TestDatabase::setServerDefault(const QString& setting, const QString& value) {
    if (engine() != SqlEngine::Postgres)
        return;
    SqlConnection server(serverParameters());
    // Setting and value are spliced verbatim, so a text value must already carry its SQL quotes.
    server.execNative(QStringLiteral("ALTER DATABASE %1 SET %2 = %3").arg(name_, setting, value));
}

SqlConnectionParameters TestDatabase::parameters() const {
    if (engine() == SqlEngine::Sqlite)
        return SqlConnectionParameters::sqliteFile(name_);
    return onDatabase(name_);
}

SqlConnectionParameters TestDatabase::serverParameters() const {
    // On SQLite the server level is the temporary folder, which exists only while folder_ is
    // alive.
    if (engine() == SqlEngine::Sqlite)
        return SqlConnectionParameters::sqliteFile(folder_->path());
    return serverLevel();
}
