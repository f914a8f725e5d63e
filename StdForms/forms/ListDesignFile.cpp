/*
 * Keeps an IniFile at a path built from the station home and the form name's first eight
 * characters, and tracks whether any value changed so that Save writes only then. With an empty
 * path, Exists, Load and Save do nothing, while reads and edits still act on the IniFile in
 * memory.
 */
#include "ListDesignFile.h"

#include "DefinitionFile.h"

#include <QFileInfo>

// path_ is declared before file_, so it is set first and file_ can be built from it.
ListDesignFile::ListDesignFile(const StationHome& home, const QString& formName)
    : path_(DefinitionFile::Path(home, Name8(formName))), file_(path_) {}

bool ListDesignFile::Exists() const {
    return Usable() && QFileInfo::exists(path_);
}

void ListDesignFile::Load() {
    if (Usable())
        file_.load();
}

void ListDesignFile::Save() {
    // A file left as it was is not written again: each write is a synced replacement.
    if (Usable() && changed_)
        file_.save();
    // If save throws, this line is skipped and the change stays pending for a later Save.
    changed_ = false;
}

std::optional<QString> ListDesignFile::Value(const QString& section, const QString& key) const {
    return file_.value(section, key);
}

QString ListDesignFile::ValueOrWrite(const QString& section, const QString& key,
                                     const QString& defaultValue) {
    const std::optional<QString> value = file_.value(section, key);
    // An empty value counts as missing, so a key stored as "X=" gets the default written.
    if (value && !value->isEmpty())
        return *value;
    SetValue(section, key, defaultValue);
    return defaultValue;
}

void ListDesignFile::SetValue(const QString& section, const QString& key, const QString& value) {
    // A missing key (nullopt) never equals a value, so it is always set; setting the same value
    // leaves changed_ as it was, and Save writes nothing.
    if (file_.value(section, key) == value)
        return;
    file_.setValue(section, key, value);
    changed_ = true;
}

bool ListDesignFile::HasSection(const QString& section) const {
    return file_.sections().contains(section, Qt::CaseInsensitive);
}

QList<DesignColumn> ListDesignFile::Columns(const QString& section) const {
    QList<DesignColumn> columns;
    for (const QString& key : file_.keys(section))
        columns << DesignColumn::Parse(key, file_.value(section, key).value_or(QString()));
    return columns;
}

void ListDesignFile::SetColumns(const QString& section, const QList<DesignColumn>& columns) {
    // An equal list leaves the file and changed_ untouched; clearing first drops keys absent from
    // the new list.
    if (Columns(section) == columns)
        return;
    file_.clearSection(section);
    for (const DesignColumn& column : columns)
        file_.setValue(section, column.fieldName, column.Value());
    changed_ = true;
}
