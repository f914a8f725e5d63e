/*
 * Keeps setting values in an unordered_map keyed by "section key", with hashing and equality that
 * ignore letter case. The transparent functors let lookup, add and remove probe with NameParts
 * views, so only add builds a key string.
 */
#include "SettingsCache.h"

namespace {

// Case folding with a quick way for ASCII, which nearly every setting name is.
char16_t folded(QChar c) noexcept {
    const char16_t unit = c.unicode();
    if (unit < 0x80)
        return unit >= u'A' && unit <= u'Z' ? char16_t(unit + (u'a' - u'A')) : unit;
    return c.toCaseFolded().unicode();
}

// The hash is polynomial, base 31, over folded code units. Continuing from a previous hash makes
// section, blank and key hash the same as the joined name, which the lookups rely on.
size_t hashOn(size_t hash, QStringView text) noexcept {
    for (const QChar c : text)
        hash = hash * 31 + folded(c);
    return hash;
}

// Whether `text` from `at` on starts with `piece`, letters folded.
bool foldedEqualAt(QStringView text, qsizetype at, QStringView piece) noexcept {
    for (qsizetype i = 0; i < piece.size(); ++i)
        if (folded(text[at + i]) != folded(piece[i]))
            return false;
    return true;
}

} // namespace

size_t SettingsCache::FoldedHash::operator()(const QString& name) const noexcept {
    return hashOn(0, name);
}

size_t SettingsCache::FoldedHash::operator()(const NameParts& name) const noexcept {
    return hashOn(hashOn(hashOn(0, name.section), u" "), name.key);
}

bool SettingsCache::FoldedEqual::operator()(const QString& a, const QString& b) const noexcept {
    return a.size() == b.size() && foldedEqualAt(a, 0, b);
}

bool SettingsCache::FoldedEqual::operator()(const NameParts& a, const QString& b) const noexcept {
    // The blank sits at the section's length. For section "Db" and key "Port", b must be 7 units
    // long, with b[2] a blank.
    const qsizetype blank = a.section.size();
    return b.size() == blank + 1 + a.key.size() && foldedEqualAt(b, 0, a.section) && b[blank] == u' ' &&
           foldedEqualAt(b, blank + 1, a.key);
}

std::optional<QString> SettingsCache::lookup(QStringView section, QStringView key) const {
    const auto found = values_.find(NameParts{section, key});
    if (found == values_.end())
        return std::nullopt;
    return found->second;
}

void SettingsCache::add(QStringView section, QStringView key, const QString& value) {
    // A name that matches when case is ignored keeps its first value: adding "db port" after "Db
    // Port" changes nothing.
    if (values_.find(NameParts{section, key}) == values_.end())
        values_.emplace(section.toString().append(u' ').append(key), value);
}

void SettingsCache::remove(QStringView section, QStringView key) {
    const auto found = values_.find(NameParts{section, key});
    if (found != values_.end())
        values_.erase(found);
}
