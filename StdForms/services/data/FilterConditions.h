#pragma once

#include <QString>
#include <QStringList>

// Joining SQL conditions with " AND ": each part in parentheses, so that an OR inside one
// cannot swallow the others, and empty parts left out (never "WHERE  AND"). A single part
// is given back as it is.
class FilterConditions {
public:
    static QString Join(const QStringList& parts);
    static QString Join(const QString& first, const QString& second) {
        return Join(QStringList{first, second});
    }
    // The same joined with " OR ": rows that meet any of the parts.
    static QString Any(const QStringList& parts);

private:
    static QString Joined(const QStringList& parts, const QString& joiner);
};
