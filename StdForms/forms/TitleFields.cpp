/*
 * Replaces each ":NAME" token of a page title with the display text of that field in the dataset's
 * current row, copying the text between tokens as it is.
 */
#include "TitleFields.h"

#include "TDDField.h"
#include "TDDSet.h"

QString TitleFields::Expand(const QString& title, const TDDSet& dataSet) {
    QString result;
    qsizetype position = 0;
    while (position < title.size()) {
        const qsizetype colon = title.indexOf(QLatin1Char(':'), position);
        if (colon < 0) {
            result += title.mid(position);
            break;
        }
        result += title.mid(position, colon - position);
        // The token ends at the next blank, which is kept in the result because the scan resumes
        // there; "Order :NO of" becomes "Order 42 of".
        qsizetype end = title.indexOf(QLatin1Char(' '), colon);
        if (end < 0)
            end = title.size();
        const int field = dataSet.FieldIndex(title.mid(colon + 1, end - colon - 1));
        // A name the dataset lacks adds nothing, so the token vanishes from the title.
        if (field >= 0)
            result += TDDField::DisplayText(dataSet.FieldDef(field).kind, dataSet.FieldValue(field));
        position = end;
    }
    return result;
}
