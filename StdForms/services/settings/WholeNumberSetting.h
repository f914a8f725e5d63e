#pragma once
// Numbers kept as text in settings and design files reach statements only as numbers read and
// checked here: a text that is no whole number within the limits gives the fallback instead, with
// a message that names the setting, so that a wrong value can neither break every list nor carry
// a second statement.
#include <QString>

class WholeNumberSetting {
public:
    // A list's row limit, the TOP of its statement: a number from 1 up, or blank for no limit.
    // Anything else gives the fallback (itself such a text) and sets the problem to the message
    // to show. name: how the user finds the setting ("DataSet / Listelerde Std Kayit Sayisi").
    static QString RowLimit(const QString& text, const QString& fallback, const QString& name,
                            QString& problem);
};
