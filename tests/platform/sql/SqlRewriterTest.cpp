// The rewriter turns the framework's T-SQL statement texts into each
// engine's form without touching literals, comments and quoted names.
#include "SqlDialect.h"
#include "SqlTokenizer.h"

#include <gtest/gtest.h>

namespace {

// One T-SQL input with the exact text each engine's rewrite must return.
struct RewriteCase {
    const char* input;
    const char* sqlite;
    const char* postgres;
};

class SqlRewriterTest : public testing::TestWithParam<RewriteCase> {};

// The same input goes through both dialects, so each case pins both outputs.
TEST_P(SqlRewriterTest, RewritesForEachEngine) {
    const RewriteCase& c = GetParam();
    EXPECT_EQ(SqlDialect::forEngine(SqlEngine::Sqlite).rewrite(QString::fromUtf8(c.input)),
              QString::fromUtf8(c.sqlite));
    EXPECT_EQ(SqlDialect::forEngine(SqlEngine::Postgres).rewrite(QString::fromUtf8(c.input)),
              QString::fromUtf8(c.postgres));
}

// Rewriting acts on tokens, leaving literals, comments and quoted names alone. A case is marked by
// + turning into || only in chains holding a text literal (SAYISI + 1 stays), TOP 100 PERCENT
// being dropped, TOP with no number staying, and type names changing only in definitions and CAST.
const RewriteCase cases[] = {
    // Bracketed names: kept on SQLite, quoted lower case on PostgreSQL.
    {"SELECT * FROM [USER] WHERE KODU='A'", "SELECT * FROM [USER] WHERE KODU='A'",
     "SELECT * FROM \"user\" WHERE KODU='A'"},
    {"INSERT INTO LOG (TARIH,[TABLE],[USER]) VALUES (1,'x','y')",
     "INSERT INTO LOG (TARIH,[TABLE],[USER]) VALUES (1,'x','y')",
     "INSERT INTO LOG (TARIH,\"table\",\"user\") VALUES (1,'x','y')"},
    // Brackets and TOP inside literals, comments and quoted names stay.
    {"SELECT '[USER] TOP 5' AS \"[X]\" FROM T -- [USER] TOP 3\n",
     "SELECT '[USER] TOP 5' AS \"[X]\" FROM T -- [USER] TOP 3\n",
     "SELECT '[USER] TOP 5' AS \"[X]\" FROM T -- [USER] TOP 3\n"},
    {"SELECT 'it''s [A]' + [B] FROM T", "SELECT 'it''s [A]' || [B] FROM T",
     "SELECT 'it''s [A]' || \"b\" FROM T"},
    // TOP n becomes LIMIT n at the end of its own SELECT.
    {"SELECT TOP 1000 * FROM ODALAR ORDER BY ODANO", "SELECT * FROM ODALAR ORDER BY ODANO LIMIT 1000",
     "SELECT * FROM ODALAR ORDER BY ODANO LIMIT 1000"},
    {"SELECT TOP 0 * FROM ODALAR", "SELECT * FROM ODALAR LIMIT 0", "SELECT * FROM ODALAR LIMIT 0"},
    {"select distinct top (5) A from T;", "select distinct A from T LIMIT 5;",
     "select distinct A from T LIMIT 5;"},
    {"SELECT A FROM T WHERE B IN (SELECT TOP 1 B FROM U ORDER BY C) AND D=1",
     "SELECT A FROM T WHERE B IN (SELECT B FROM U ORDER BY C LIMIT 1) AND D=1",
     "SELECT A FROM T WHERE B IN (SELECT B FROM U ORDER BY C LIMIT 1) AND D=1"},
    {"SELECT TOP 2 A FROM (SELECT TOP 5 A FROM T) X", "SELECT A FROM (SELECT A FROM T LIMIT 5) X LIMIT 2",
     "SELECT A FROM (SELECT A FROM T LIMIT 5) X LIMIT 2"},
    {"SELECT TOP 100 PERCENT A FROM T", "SELECT A FROM T", "SELECT A FROM T"},
    {"SELECT TOP FROM T", "SELECT TOP FROM T", "SELECT TOP FROM T"},
    // ISNULL(a, b), GETDATE(), DATEDIFF(d, ...).
    {" ISNULL(SKODU,'')=''", " IFNULL(SKODU,'')=''", " COALESCE(SKODU,'')=''"},
    {"UPDATE SAYACLAR SET SIRANO = ISNULL (SIRANO,0) + 1",
     "UPDATE SAYACLAR SET SIRANO = IFNULL (SIRANO,0) + 1",
     "UPDATE SAYACLAR SET SIRANO = COALESCE (SIRANO,0) + 1"},
    {"SELECT GETDATE()", "SELECT DATETIME('now','localtime')", "SELECT LOCALTIMESTAMP(0)"},
    {"SELECT DATEDIFF(d,A,B) FROM T", "SELECT DATEDIFF('d',A,B) FROM T", "SELECT DATEDIFF('d',A,B) FROM T"},
    // + next to a text literal joins texts; a chain with a literal joins throughout.
    {"SELECT SUBEKODU+' '+SUBEADI FROM SUBELER", "SELECT SUBEKODU||' '||SUBEADI FROM SUBELER",
     "SELECT SUBEKODU||' '||SUBEADI FROM SUBELER"},
    {"SELECT 'T' + FORMADI FROM FORMLAR", "SELECT 'T' || FORMADI FROM FORMLAR",
     "SELECT 'T' || FORMADI FROM FORMLAR"},
    {"SELECT A + B + ' ' + C FROM T", "SELECT A || B || ' ' || C FROM T", "SELECT A || B || ' ' || C FROM T"},
    {"WHERE CHARINDEX(','+SUBEKODU+',',',A,')>0", "WHERE CHARINDEX(','||SUBEKODU||',',',A,')>0",
     "WHERE CHARINDEX(','||SUBEKODU||',',',A,')>0"},
    {"SELECT R.AD + ' ' + R.SOYAD FROM REZKISI R", "SELECT R.AD || ' ' || R.SOYAD FROM REZKISI R",
     "SELECT R.AD || ' ' || R.SOYAD FROM REZKISI R"},
    {"SELECT UPPER(AD) + ' ' FROM T", "SELECT UPPER(AD) || ' ' FROM T", "SELECT UPPER(AD) || ' ' FROM T"},
    {"SET SAYISI = SAYISI + 1 WHERE ODANO = '101'", "SET SAYISI = SAYISI + 1 WHERE ODANO = '101'",
     "SET SAYISI = SAYISI + 1 WHERE ODANO = '101'"},
    // LIKE ignores case on every engine.
    {"WHERE (SKODU LIKE '%,A,%') OR ADI NOT like 'ş%'", "WHERE (SKODU LIKE '%,A,%') OR ADI NOT LIKE 'ş%'",
     "WHERE (SKODU ILIKE '%,A,%') OR ADI NOT ILIKE 'ş%'"},
    // National literals and the owner prefix.
    {"SELECT N'Ş' FROM dbo.[USER]", "SELECT 'Ş' FROM [USER]", "SELECT 'Ş' FROM \"user\""},
    {"CREATE TABLE [dbo].T (A INT)", "CREATE TABLE T (A INT)", "CREATE TABLE T (A INT)"},
    // T-SQL type names in column definitions.
    {"ALTER TABLE [USER] ADD ZNT tinyint ", "ALTER TABLE [USER] ADD ZNT SMALLINT ",
     "ALTER TABLE \"user\" ADD ZNT SMALLINT "},
    {"ALTER TABLE OTEL ADD OTELADI NVARCHAR(20)", "ALTER TABLE OTEL ADD OTELADI NVARCHAR(20)",
     "ALTER TABLE OTEL ADD OTELADI VARCHAR(20)"},
    {"ALTER TABLE T ADD COLUMN C [nvarchar] (150)", "ALTER TABLE T ADD COLUMN C nvarchar (150)",
     "ALTER TABLE T ADD COLUMN C VARCHAR (150)"},
    {"CREATE TABLE F (A nvarchar(50) not null, B ntext, C datetime, D bit, E image, G tinyint, "
     "CONSTRAINT PK_F PRIMARY KEY (A))",
     "CREATE TABLE F (A nvarchar(50) not null, B TEXT, C datetime, D SMALLINT, E BLOB, G SMALLINT, "
     "CONSTRAINT PK_F PRIMARY KEY (A))",
     "CREATE TABLE F (A VARCHAR(50) not null, B TEXT, C TIMESTAMP(0), D SMALLINT, E BYTEA, G SMALLINT, "
     "CONSTRAINT PK_F PRIMARY KEY (A))"},
    {"CREATE TABLE M (MENUID int identity(1,1) not null, N nvarchar(max))",
     "CREATE TABLE M (MENUID int identity(1,1) not null, N TEXT)",
     "CREATE TABLE M (MENUID int GENERATED BY DEFAULT AS IDENTITY not null, N TEXT)"},
    {"SELECT CAST(KNO AS NVARCHAR(10)) + '-' FROM RES", "SELECT CAST(KNO AS NVARCHAR(10)) || '-' FROM RES",
     "SELECT CAST(KNO AS VARCHAR(10)) || '-' FROM RES"},
    // A column named like a type outside a definition stays.
    {"SELECT BIT, IMAGE FROM T", "SELECT BIT, IMAGE FROM T", "SELECT BIT, IMAGE FROM T"},
    // Key words in any case, also where the statement holds nothing else to change.
    {"select isnull(a,0), getdate() from t", "select IFNULL(a,0), DATETIME('now','localtime') from t",
     "select COALESCE(a,0), LOCALTIMESTAMP(0) from t"},
    {"select n'x' from Dbo.t", "select 'x' from t", "select 'x' from t"},
    {"select top 3 a from t", "select a from t LIMIT 3", "select a from t LIMIT 3"},
    // Leading zeros of numbers are left to the engines.
    {"SELECT * FROM RES WHERE KNO=05", "SELECT * FROM RES WHERE KNO=05", "SELECT * FROM RES WHERE KNO=05"},
};

// Runs RewritesForEachEngine once for each entry of cases.
INSTANTIATE_TEST_SUITE_P(Statements, SqlRewriterTest, testing::ValuesIn(cases));

} // namespace

namespace {

// Joining the tokens must reproduce the input exactly, even with ]] in bracketed names,
// dollar-quoted bodies and an unterminated literal. A $tag$ body is one String token, while $1 is
// a parameter whose last token is "1".
TEST(SqlTokenizerTest, JoinedTokensGiveTheTextBack) {
    const QString texts[] = {
        "SELECT 'a''b' AS [x]] y], \"q\"\"r\" FROM T -- c\n/* d */ WHERE A<>B||C::text",
        "CREATE FUNCTION f() RETURNS int AS $$SELECT 1; SELECT 2$$ LANGUAGE sql; SELECT $1",
        "SELECT 'unterminated",
    };
    for (const QString& text : texts) {
        QString joined;
        for (const SqlToken& token : SqlTokenizer::tokenize(text))
            joined += token.text;
        EXPECT_EQ(joined, text);
    }
    const QList<SqlToken> body = SqlTokenizer::tokenize("AS $body$ a; b $body$;");
    // Guards the index below; the body token sits at index 2, after AS and the space.
    ASSERT_GE(body.size(), 4);
    EXPECT_EQ(body[2].kind, SqlToken::Kind::String);
    EXPECT_EQ(body[2].text, "$body$ a; b $body$");
    EXPECT_EQ(SqlTokenizer::tokenize("SELECT $1").last().text, "1");
}

} // namespace
