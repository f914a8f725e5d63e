// The SQLite and the server scripts describe the same tables and columns.
#include "HotelSchema.h"
#include "SetupSchema.h"
#include "SqlScript.h"
#include "SqlTokenizer.h"

#include <QMap>
#include <gtest/gtest.h>

namespace {

using Tables = QMap<QString, QStringList>;

// Reduces a name token to its bare upper-case form, so differences in quoting and case between the
// two scripts do not count.
QString plainName(const SqlToken& token) {
    return token.bareName().toUpper();
}

// Table name -> column names, from the CREATE TABLE batches of a script.
Tables tablesOf(const QString& script) {
    Tables tables;
    // Works batch by batch, so every CREATE TABLE is parsed apart from the statements around it.
    for (const QString& batch : SqlScript::batches(script)) {
        QList<SqlToken> tokens;
        for (const SqlToken& token : SqlTokenizer::tokenize(batch))
            if (token.isSignificant())
                tokens.append(token);
        // Only batches that begin CREATE TABLE with a name and at least one more token are read;
        // views, inserts and other statements are skipped.
        if (tokens.size() < 4 || !tokens[0].isWord(u"CREATE") || !tokens[1].isWord(u"TABLE"))
            continue;
        // operator[] creates the table's entry even when no column is found, so an empty table
        // still shows up in the comparison.
        QStringList& columns = tables[plainName(tokens[2])];
        int depth = 0;
        // Stops one token early so tokens[i + 1] is always valid.
        for (qsizetype i = 3; i + 1 < tokens.size(); ++i) {
            if (tokens[i].isSymbol(u"("))
                ++depth;
            else if (tokens[i].isSymbol(u")"))
                --depth;
            // Column definitions start right after a top-level "(" or "," of the table body. The
            // depth is already updated, so the opening "(" itself reads as depth 1.
            const bool startsDefinition =
                depth == 1 && (tokens[i].isSymbol(u"(") || tokens[i].isSymbol(u","));
            // Only single-character symbols count, and CONSTRAINT clauses are skipped. A "(" at
            // depth 1 other than the one at index 3 is rejected. For "CREATE TABLE T (A INT, B
            // NVARCHAR(15))" this yields A and B, because the comma and "(" inside NVARCHAR sit
            // deeper.
            if (startsDefinition && tokens[i].text.size() == 1 && !tokens[i + 1].isWord(u"CONSTRAINT") &&
                !(tokens[i].isSymbol(u"(") && i != 3))
                columns.append(plainName(tokens[i + 1]));
        }
    }
    return tables;
}

// The map is ordered by table name, but each column list keeps script order. The scripts must
// therefore agree on column order as well as on names; FORMLAR's 31 and FORMDETAY's 22 columns pin
// the widest tables.
TEST(SchemaScriptsTest, BothEnginesGetTheSameTablesAndColumns) {
    const Tables sqlite = tablesOf(HotelSchema::script(SqlEngine::Sqlite));
    const Tables server = tablesOf(HotelSchema::script(SqlEngine::Postgres));
    EXPECT_EQ(sqlite.size(), 21);
    EXPECT_EQ(sqlite, server);
    EXPECT_EQ(sqlite.value("FORMLAR").size(), 31);
    EXPECT_EQ(sqlite.value("FORMDETAY").size(), 22);
    EXPECT_EQ(tablesOf(SetupSchema::script(SqlEngine::Sqlite)),
              tablesOf(SetupSchema::script(SqlEngine::Postgres)));
}

// The first batch creates the placeholder database and the second connects to it. From the third
// batch on the word must not appear, since filling in the name would also rewrite it there.
TEST(SchemaScriptsTest, ServerScriptUsesItsPlaceholdersOnlyAsSuch) {
    const QString script = HotelSchema::script(SqlEngine::Postgres);
    const QStringList batches = SqlScript::batches(script);
    ASSERT_GE(batches.size(), 3);
    EXPECT_TRUE(batches[0].contains("CREATE DATABASE OTELADI"));
    EXPECT_EQ(SqlScript::connectTarget(batches[1]), "OTELADI");
    EXPECT_TRUE(script.contains("DATADIR"));
    // Past the header the placeholder would rename whatever it stands in.
    for (qsizetype i = 2; i < batches.size(); ++i)
        EXPECT_FALSE(batches[i].contains("OTELADI")) << batches[i].toStdString();
}

} // namespace
