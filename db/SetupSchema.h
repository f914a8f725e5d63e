#pragma once

#include "SqlEngine.h"

#include <QString>

class SqlConnection;

// The setup database of the translations: SAYACLAR, LANGCODE with its eight
// languages, LANGSENT and LANGSENTD.
class SetupSchema {
public:
    // Creates the tables (and the language rows) on an empty database.
    static void create(SqlConnection& connection);
    static QString script(SqlEngine engine);
};
