#pragma once
// Helpers that compose and classify statement texts; they touch no database.
#include "QuotedSql.h"

#include <QString>

// True when "SELECT" (upper case) starts at the first, second or third character:
// such a text is opened as a query, every other text is executed as a command.
bool IsQueryText(const QString& statement);

// Condition restricting SUBEID to the branches whose codes are listed (",A,B," or "A,B");
// an empty list gives " 1=1 ". Each code goes in as a quoted literal.
QString BranchFilter(const QString& branchCodes);

// Appends to `filter` one LIKE condition per comma-separated item of `list` on `column`
// (a column holding ",A,B," style lists), plus the condition for an empty column.
// An empty list leaves `filter` unchanged.
QString ListLikeFilter(const QString& filter, const QString& list, const QString& column);
