#pragma once
// Where the definition and design files of forms live: Tnm/<name>.Tnm in the station
// home. Names come from form names and captions, so a name that would leave the
// folder is refused; a file copied from an older station may carry any letter case
// (".tnm", ".TNM"), and is found all the same; new files are written as ".Tnm".
#include <QString>

class StationHome;

class DefinitionFile {
public:
    // The path for the name (without extension); empty when the name is refused.
    static QString Path(const StationHome& home, const QString& name);
    static bool IsSafeName(const QString& name);
};
