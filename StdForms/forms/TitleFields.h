#pragma once

#include <QString>

class TDDSet;

// Page titles with field tokens: every ":NAME" (up to the next blank) is replaced by the
// value of that field of the current row; a token naming no field is left out.
class TitleFields {
public:
    static QString Expand(const QString& title, const TDDSet& dataSet);
};
