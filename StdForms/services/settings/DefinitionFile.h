#pragma once
// Where the definition and design files of forms live: Tnm/<name>.Tnm in the station
// home, and beside it the list layouts (Tsr/<name>.Lst) and language notes
// (Lng/<name>.Lng). Names come from form names and captions, so a name that would
// leave the folder is refused; a file copied from an older station may carry any
// letter case (".tnm", ".TNM"), and is found all the same; new files are written in
// the case given here.
#include <QString>

class StationHome;

class DefinitionFile {
public:
    // The path for the name (without extension); empty when the name is refused.
    static QString Path(const StationHome& home, const QString& name);
    // The same for a file of another folder of the station home ("Tsr", ".Lst").
    static QString PathIn(const StationHome& home, const QString& folder, const QString& name,
                          const QString& extension);
    static bool IsSafeName(const QString& name);
};
