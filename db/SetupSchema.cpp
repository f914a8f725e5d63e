/*
 * Picks the setup script of the connection's engine, PostgreSQL or else SQLite, and runs it
 * through SchemaScript, which skips any part up to a connect batch.
 */
#include "SetupSchema.h"

#include "SchemaScript.h"
#include "SqlConnection.h"

QString SetupSchema::script(SqlEngine engine) {
    return SchemaScript::text(engine == SqlEngine::Postgres ? QStringLiteral(":/db/postgres/setup.sql")
                                                            : QStringLiteral(":/db/sqlite/setup.sql"));
}

void SetupSchema::create(SqlConnection& connection) {
    SchemaScript::runInto(connection, script(connection.engine()));
}
