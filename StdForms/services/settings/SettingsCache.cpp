#include "SettingsCache.h"

size_t qHash(const SettingsCache::Name& name, size_t seed) noexcept {
    size_t hash = seed;
    for (const QChar c : name.text)
        hash = hash * 31 + c.toCaseFolded().unicode();
    return hash;
}

std::optional<QString> SettingsCache::lookup(const QString& name) const {
    const auto found = values_.constFind(Name{name});
    if (found == values_.constEnd())
        return std::nullopt;
    return *found;
}

void SettingsCache::add(const QString& name, const QString& value) {
    Name key{name};
    if (!values_.contains(key))
        values_.insert(std::move(key), value);
}

void SettingsCache::remove(const QString& name) {
    values_.remove(Name{name});
}
