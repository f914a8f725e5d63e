#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

// The station home: the folder that holds everything kept beside the program (Database.Ini,
// Tnm, Errors, DB, FR3, ...). Paths inside it may be written with '\' or '/'.
class StationHome {
public:
    explicit StationHome(const QString& root);

    // The home folder: "--home DIR" (or "--home=DIR") on the command line, else VELMORA_HOME,
    // else the executable's folder when it is writable, else $XDG_DATA_HOME/velmora
    // (~/.local/share/velmora).
    static QString locate(const QStringList& arguments, const QProcessEnvironment& environment,
                          const QString& executableFolder);
    // The home of the running program.
    static StationHome ofApplication();

    // The program's own parameters: the arguments after the program name without the home option.
    static QStringList programParameters(const QStringList& arguments);

    // The home folder, ending with '/'.
    const QString& root() const { return root_; }

    // The named subfolder (nested names allowed), created with its parents when missing;
    // the home itself for an empty name. Ends with '/'.
    QString ProgramFolder(const QString& name = {}) const;

    // A path inside the home; an absolute path stays as it is.
    QString filePath(const QString& relativePath) const;

    // '\' and '/' both separate folders in paths read from settings.
    static QString withSlashes(QString path);

private:
    QString root_;
};
