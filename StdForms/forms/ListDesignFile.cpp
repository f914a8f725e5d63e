#include "ListDesignFile.h"

#include "DefinitionFile.h"

#include <QFileInfo>

ListDesignFile::ListDesignFile(const StationHome& home, const QString& formName)
    : m_path(DefinitionFile::Path(home, Name8(formName))), m_file(m_path) {}

bool ListDesignFile::Exists() const {
    return Usable() && QFileInfo::exists(m_path);
}

void ListDesignFile::Load() {
    if (Usable())
        m_file.load();
}

void ListDesignFile::Save() {
    // A file left as it was is not written again: each write is a synced replacement.
    if (Usable() && m_changed)
        m_file.save();
    m_changed = false;
}

std::optional<QString> ListDesignFile::Value(const QString& section, const QString& key) const {
    return m_file.value(section, key);
}

QString ListDesignFile::ValueOrWrite(const QString& section, const QString& key,
                                     const QString& defaultValue) {
    const std::optional<QString> value = m_file.value(section, key);
    if (value && !value->isEmpty())
        return *value;
    SetValue(section, key, defaultValue);
    return defaultValue;
}

void ListDesignFile::SetValue(const QString& section, const QString& key, const QString& value) {
    if (m_file.value(section, key) == value)
        return;
    m_file.setValue(section, key, value);
    m_changed = true;
}

bool ListDesignFile::HasSection(const QString& section) const {
    return m_file.sections().contains(section, Qt::CaseInsensitive);
}

QList<DesignColumn> ListDesignFile::Columns(const QString& section) const {
    QList<DesignColumn> columns;
    for (const QString& key : m_file.keys(section))
        columns << DesignColumn::Parse(key, m_file.value(section, key).value_or(QString()));
    return columns;
}

void ListDesignFile::SetColumns(const QString& section, const QList<DesignColumn>& columns) {
    if (Columns(section) == columns)
        return;
    m_file.clearSection(section);
    for (const DesignColumn& column : columns)
        m_file.setValue(section, column.fieldName, column.Value());
    m_changed = true;
}
