#pragma once
// Helpers that compose and classify statement texts; they touch no database.
#include "QuotedSql.h"

#include <QString>

// True when "SELECT" (upper case) starts at the first, second or third character:
// such a text is opened as a query, every other text is executed as a command.
bool IsQueryText(const QString& statement);
