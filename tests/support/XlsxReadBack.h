/*
 * Reads back a written workbook for test checks by piping two archive members out of the system's
 * unzip and scanning each with a streaming XML reader. Read() collects cells, merged ranges and
 * column widths from the first worksheet, then the sheet name from the workbook part. A failure in
 * either unzip ends up in error, the second overwriting the first.
 */
#pragma once
// An .xlsx file read back for checks, through the system's unzip and the sheet's own XML:
// each cell's type ("n" number, "s"/"str"/"inlineStr" text), its value as written and its
// formula, by its name ("B6").
#include <QHash>
#include <QProcess>
#include <QString>
#include <QXmlStreamReader>

struct XlsxCell {
    QString type; // empty for a number
    QString value;
    QString formula;
    bool operator==(const XlsxCell&) const = default;
};

struct XlsxReadBack {
    QHash<QString, XlsxCell> cells;
    QStringList merged;
    QString sheetName;
    QHash<int, double> columnWidths; // by the 1-based column
    QString error;

    // Returns whatever unzip printed, even after a failure or the 30-second timeout; the failure
    // shows only in error, so callers must check error rather than the bytes.
    static QByteArray Member(const QString& path, const QString& member, QString& error) {
        QProcess unzip;
        unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), path, member});
        if (!unzip.waitForFinished(30000) || unzip.exitCode() != 0)
            error = QStringLiteral("unzip %1 %2: %3")
                        .arg(path, member, QString::fromLocal8Bit(unzip.readAllStandardError()));
        return unzip.readAllStandardOutput();
    }

    static XlsxReadBack Read(const QString& path) {
        XlsxReadBack book;
        QXmlStreamReader sheet(Member(path, QStringLiteral("xl/worksheets/sheet1.xml"), book.error));
        QString name;
        // A cell's name and fields carry across its child elements and are stored only when its
        // closing c tag arrives.
        XlsxCell cell;
        while (!sheet.atEnd()) {
            sheet.readNext();
            if (sheet.isStartElement()) {
                const auto tag = sheet.name();
                if (tag == QLatin1String("c")) {
                    name = sheet.attributes().value(QLatin1String("r")).toString();
                    // A fresh cell here keeps the value or formula of the previous cell out of a
                    // cell that has none.
                    cell = XlsxCell{sheet.attributes().value(QLatin1String("t")).toString(), {}, {}};
                } else if (tag == QLatin1String("v") || tag == QLatin1String("t")) {
                    // Both the stored value (v) and inline string text (t) land in value;
                    // whichever comes last wins.
                    cell.value = sheet.readElementText();
                } else if (tag == QLatin1String("f")) {
                    cell.formula = sheet.readElementText();
                } else if (tag == QLatin1String("mergeCell")) {
                    book.merged << sheet.attributes().value(QLatin1String("ref")).toString();
                } else if (tag == QLatin1String("col")) {
                    const auto a = sheet.attributes();
                    // A col element covers columns min to max: min=2 max=4 width=12 sets columns
                    // 2, 3 and 4 to 12.
                    for (int c = a.value(QLatin1String("min")).toInt();
                         c <= a.value(QLatin1String("max")).toInt(); ++c)
                        book.columnWidths[c] = a.value(QLatin1String("width")).toDouble();
                }
            } else if (sheet.isEndElement() && sheet.name() == QLatin1String("c")) {
                book.cells.insert(name, cell);
            }
        }
        QXmlStreamReader workbook(Member(path, QStringLiteral("xl/workbook.xml"), book.error));
        while (!workbook.atEnd()) {
            workbook.readNext();
            // Each sheet element overwrites the name, so the last listed sheet is kept.
            if (workbook.isStartElement() && workbook.name() == QLatin1String("sheet"))
                book.sheetName = workbook.attributes().value(QLatin1String("name")).toString();
        }
        return book;
    }

    // An unknown cell gives an empty string, just like a cell with an empty value.
    QString Text(const QString& name) const { return cells.value(name).value; }
};
