#pragma once

#include <QString>

// DB/dbscript.sql of the station home, the script "Create" runs on a database server to make a
// new hotel database. The program brings its own; a script already in the home is the one the
// hotel's IT person supplied and is never replaced.
class CreationScriptFile {
public:
    // Writes the program's script when the home has none; false when it could not be written
    // ("Create" then reports the missing file when it is used).
    static bool supply(const QString& homeFolder);
};
