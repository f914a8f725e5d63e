#pragma once

#include "SqlToken.h"

#include <QList>
#include <QString>

class SqlDialect;

// Makes the framework's statement texts, written in T-SQL, run on the
// dialect's engine. It works on tokens, so string literals, comments and
// quoted names are never changed:
//   [NAME]              -> the dialect's quoting of NAME
//   SELECT TOP n ...    -> SELECT ... LIMIT n (per SELECT, also in sub-selects)
//   ISNULL(a, b)        -> COALESCE(a, b) / IFNULL(a, b)
//   a + 'text' + b      -> a || 'text' || b (a + chain holding a text literal)
//   LIKE                -> ILIKE on PostgreSQL (case ignored, as on the server)
//   GETDATE()           -> the engine's local date and time
//   DATEDIFF(d, a, b)   -> DATEDIFF('d', a, b) (a compatibility function)
//   N'text'             -> 'text'
//   dbo.NAME, [dbo].X   -> NAME, X
//   T-SQL type names (NVARCHAR, NTEXT, DATETIME, BIT, TINYINT, IMAGE, ...)
//   in column definitions of CREATE/ALTER TABLE and after AS in CAST.
class SqlRewriter {
public:
    explicit SqlRewriter(const SqlDialect& dialect) : dialect_(dialect) {}

    QString rewrite(const QString& statement) const;

private:
    bool mayChange(QStringView statement) const;
    using Tokens = QList<SqlToken>;

    void dropNationalPrefixes(Tokens& t) const;
    void dropOwnerPrefixes(Tokens& t) const;
    void mapTypeNames(Tokens& t) const;
    void mapTypeAt(Tokens& t, qsizetype i, bool definition) const;
    void rewriteTop(Tokens& t) const;
    void rewriteFunctions(Tokens& t) const;
    void rewriteConcatenation(Tokens& t) const;
    void quoteBracketNames(Tokens& t) const;

    const SqlDialect& dialect_;
};
