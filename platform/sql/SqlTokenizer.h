#pragma once

#include "SqlToken.h"

#include <QList>

// Splits a statement into tokens; joining the token texts gives the
// statement back unchanged. An unterminated literal, name or comment runs to
// the end of the text.
class SqlTokenizer {
public:
    static QList<SqlToken> tokenize(const QString& statement);
};
