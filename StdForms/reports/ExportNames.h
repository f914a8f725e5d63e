#pragma once
// The names an export gives its sheet and its files, made from a list's title or caption.
#include <QString>

namespace ExportNames {

// The title without , \ / * [ ] ? ( ) : " and ', cut to 30 characters.
QString SheetName(const QString& title);
// A file name from a caption that stays inside the folder it is meant for: no folder
// separators or control characters, no leading dots; "Liste" when nothing is left.
QString FileName(const QString& caption);
// The CSV file of a list: the name upper-cased without ".XLS" and ".RPR", then ".csv".
QString CsvFileName(const QString& name);

} // namespace ExportNames
