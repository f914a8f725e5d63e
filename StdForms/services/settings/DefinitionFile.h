#pragma once
// Where the definition and design files of forms live: Tnm/<name>.Tnm in the station
// home, a user's own layouts in Tnm/<user>/, and beside them the list layouts
// (Tsr/<name>.Lst) and language notes (Lng/<name>.Lng). Names come from form names and captions, so a name
// that would leave the folder is refused; a file copied from an older station may carry any letter case
// (".tnm", ".TNM"), and is found all the same; new files are written in the case given here.
#include <QString>

class StationHome;

class DefinitionFile {
public:
    // The path for the name (without extension); empty when the name is refused.
    static QString Path(const StationHome& home, const QString& name);
    // The same for a file of another folder of the station home ("Tsr", ".Lst").
    static QString PathIn(const StationHome& home, const QString& folder, const QString& name,
                          const QString& extension);
    // The path of a file in the user's own folder under Tnm (Tnm/<user>/<name><extension>);
    // empty when the user code or the name would leave that folder.
    static QString UserPath(const StationHome& home, const QString& userCode, const QString& name,
                            const QString& extension);
    static bool IsSafeName(const QString& name);
};
