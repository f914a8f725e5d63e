#pragma once
// The state of one standard form: how it was opened, what was picked, the titles and
// filters its design file and its user set. A plain struct, so tests set it directly.
#include <QString>
#include <QStringList>

struct StdFormState {
    int OpenMode = 0;             // page opened on: 0 list, 1 record, 2 detail
    bool SelectRequested = false; // opened to pick a record
    bool RecordSelected = false;  // a record was picked in select mode
    bool ListWasOpen = false;     // the list dataset was open before the form showed
    bool OpenedModally = false;   // shown modally (not among the main window's form pages)
    bool DateFilterActive = false;
    QString DateFieldName;
    bool DateFieldHasTime = false;
    QString ListTitle, CardTitle, DetailTitle;
    QStringList MandatoryFields;
    QString EditButtonColumn; // record-detail column with an ellipsis button
    QString AutoOpenColumn;   // record-detail lookup column that drops its list down when entered empty
    QString TabFieldName;
    QString TabFilter;
    QString ExtraFilter;
};
