#pragma once

#include <QHash>
#include <QString>
#include <optional>

// Values of settings read once, by name (section + " " + key), names compared without regard
// to case. An entry once added is never updated, only removed.
class SettingsCache {
public:
    static QString nameOf(const QString& section, const QString& key) { return section + u' ' + key; }

    std::optional<QString> lookup(const QString& name) const;
    // Adds the entry only when the name is not present yet.
    void add(const QString& name, const QString& value);
    void remove(const QString& name);
    void clear() { values_.clear(); }
    qsizetype size() const { return values_.size(); }

private:
    // A name that hashes and compares without regard to case, without making a folded copy.
    struct Name {
        QString text;
        bool operator==(const Name& other) const {
            return text.compare(other.text, Qt::CaseInsensitive) == 0;
        }
    };
    friend size_t qHash(const Name& name, size_t seed) noexcept;

    QHash<Name, QString> values_;
};
