#pragma once

#include <QString>
#include <QStringView>
#include <optional>
#include <unordered_map>

// Values of settings read once, by name (section + " " + key), names compared without regard
// to case. An entry once added is never updated, only removed. Reads hash and compare the
// section and key where they stand, so a hit builds no text.
class SettingsCache {
public:
    std::optional<QString> lookup(QStringView section, QStringView key) const;
    // Adds the entry only when the name is not present yet.
    void add(QStringView section, QStringView key, const QString& value);
    void remove(QStringView section, QStringView key);
    void clear() { values_.clear(); }
    qsizetype size() const { return qsizetype(values_.size()); }

private:
    // A name as the two pieces it is joined from.
    struct NameParts {
        QStringView section;
        QStringView key;
    };
    // Hash and equality on the joined name, letters folded, for a stored name and for its parts.
    struct FoldedHash {
        using is_transparent = void;
        size_t operator()(const QString& name) const noexcept;
        size_t operator()(const NameParts& name) const noexcept;
    };
    struct FoldedEqual {
        using is_transparent = void;
        bool operator()(const QString& a, const QString& b) const noexcept;
        bool operator()(const NameParts& a, const QString& b) const noexcept;
        bool operator()(const QString& a, const NameParts& b) const noexcept { return (*this)(b, a); }
    };

    std::unordered_map<QString, QString, FoldedHash, FoldedEqual> values_;
};
