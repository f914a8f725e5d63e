#pragma once
// The design file of a standard form (Tnm/<name>.Tnm in the station home): an INI
// file that names the list grid's columns, the mandatory fields, the page titles,
// the date filter and the tab filter. A name that would leave the folder gives a
// design file that is never read nor written.
#include "DesignColumn.h"
#include "IniFile.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class StationHome;

class ListDesignFile {
public:
    // The form's name cut to its first 8 characters names the file.
    ListDesignFile(const StationHome& home, const QString& formName);

    static QString Name8(const QString& formName) { return formName.left(8); }
    // The file's path; empty when the name was refused.
    QString Path() const { return path_; }
    bool Usable() const { return !path_.isEmpty(); }
    bool Exists() const;
    // Reads the file; throws IniFileError when it exists but cannot be read.
    void Load();
    // Writes the file when anything was changed since it was read or written; throws
    // IniFileError when it cannot be written.
    void Save();

    std::optional<QString> Value(const QString& section, const QString& key) const;
    // The value; a missing one is set to the default (written at the next Save).
    QString ValueOrWrite(const QString& section, const QString& key, const QString& defaultValue);
    void SetValue(const QString& section, const QString& key, const QString& value);
    QStringList Keys(const QString& section) const { return file_.keys(section); }
    bool HasSection(const QString& section) const;

    // The columns of a grid section ("Alanlar", "Detay Alanlar", ...) in file order.
    QList<DesignColumn> Columns(const QString& section) const;
    // Replaces the section with the columns given.
    void SetColumns(const QString& section, const QList<DesignColumn>& columns);
    void ClearSection(const QString& section) {
        file_.clearSection(section);
        changed_ = true;
    }

private:
    QString path_;
    IniFile file_;
    bool changed_ = false; // set by every change, cleared when saved
};
