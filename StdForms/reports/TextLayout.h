#pragma once
// The text layouts of list output: a layout (lines of text) filled from a master record (the
// header and footer lines) and the records of a detail source (the detail line between
// braces, repeated per record with groups, counts and sums) into the lines of a fixed-width
// report. Pure text in, text out: the values come through LayoutRecords, the questions and
// the statement of a layout through the context's callbacks.
//
//   [NAME]  a field, as wide as its brackets; marks after "[": $ > ~d € : % (header),
//           ^ _ $ + ~d |d > € : and # or & as the second character (detail); *M and /M.
//   <027015> printer bytes 27 and 15 at the slot's first column, the slot left blank.
//   {...}NN the detail line, at least NN lines; "é" splits a filled line in two.
//   >>>>>>>>>>>>>>> the next line is a statement whose rows become the detail records.
#include "LayoutRecords.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

struct TextLayoutContext {
    QString layoutName; // ".Lst", ".Rpf" or ".RPR" decides what is added
    QString user;
    QDate today;
    QDate programDate;
    QDateTime now;
    QString secondTitle;
    QString heading;         // the open database's report heading
    QString conditions;      // the report's conditions, printed above the column header
    bool countLine = true;   // " Listelenen  N" after a list
    bool boldByFont = false; // a record whose field "Font" is 1 prints bold
    int boldOn = 71;
    int boldOff = 72;
    // The program date as a literal of the database, put for "BUGUN" in a statement.
    QString programDateLiteral;
    // Asked once when a field cannot be read; false ends the output.
    std::function<bool(const QString& question)> askContinue;
    // Told of a printer command that is not made of three-digit groups.
    std::function<void(const QString& text)> showMessage;
    // Runs a layout's statement; its rows become the detail records.
    std::function<std::unique_ptr<LayoutRecords>(const QString& statement)> runStatement;
};

struct FilledLayout {
    QStringList lines;
    // The two lines above the detail line (captions and underline), repeated on every page of
    // a character printer.
    QStringList pageHeader;
};

class TextLayout {
public:
    static const QString kStatementMarker;
    static const QString kBadPrinterCommand;

    // Throws InputFailure for a layout without a closed detail line, AbortOperation when the
    // user chose to stop at a bad field.
    static FilledLayout Fill(const QStringList& layout, const TextLayoutContext& context,
                             LayoutRecords* master, LayoutRecords* detail);

    // The line with its printer commands turned into bytes; ok false for a bad command.
    static QString PrinterCommands(const QString& line, bool& ok);
};
