#pragma once

#include "SqlToken.h"

#include <QList>

// Splits a statement into tokens; joining the token texts gives the
// statement back unchanged. An unterminated literal, name or comment runs to
// the end of the text.
class SqlTokenizer {
public:
    static QList<SqlToken> tokenize(const QString& statement);
    // The same without copying: each token's text points into the statement until it is
    // changed, so the statement must outlive the tokens (the rewriter's case, run per statement).
    static QList<SqlToken> tokenizeInPlace(const QString& statement);

private:
    enum class Texts { Copied, InPlace };
    static QList<SqlToken> split(const QString& statement, Texts texts);
};
