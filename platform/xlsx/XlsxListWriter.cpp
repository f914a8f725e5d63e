/*
 * Writes a list to an .xlsx workbook of one sheet. Formats builds the workbook's cell formats,
 * caching one per number format. SheetWriter writes the heading, then each row, then the sums
 * line, in that order. It adds up the number columns and tracks column widths along the way. Write
 * drives this loop by pulling rows from NextRow and reporting to ExportProgress every 500 rows.
 * Closing the workbook is what puts the file on disk.
 */
#include "XlsxListWriter.h"

#include "ColumnLetters.h"

#include <QFile>
#include <QHash>
#include <algorithm>
#include <cmath>
#include <xlsxwriter.h>

namespace {

// With 1,200 rows, progress is called at 500 and 1,000 only.
constexpr qint64 kProgressEvery = 500;
// A very long text still gets a column of 60 characters at most.
constexpr double kWidestColumn = 60;
// The first row a sheet cannot hold (1,048,576 rows), less the heading rows and the sums.
constexpr qint64 kMostRows = 1048576 - XlsxListWriter::kFirstDataRow - 1;

constexpr lxw_color_t kDarkBlue = 0x000080;
constexpr lxw_color_t kLightYellow = 0xFFFFCC;
constexpr lxw_color_t kDarkPurple = 0x660066;
constexpr lxw_color_t kNavy = 0x000080;

QByteArray Utf8(const QString& text) {
    return text.toUtf8();
}

// The formats the sheet uses, made once per workbook.
class Formats {
public:
    // The fixed formats of the heading are made here. Cell formats are made lazily, because their
    // number formats depend on the columns.
    Formats(lxw_workbook* book, bool coloured) : book_(book), coloured_(coloured) {
        small_ = Make(8);
        smallRight_ = Make(8);
        format_set_align(smallRight_, LXW_ALIGN_RIGHT);
        dateRight_ = Make(8);
        format_set_align(dateRight_, LXW_ALIGN_RIGHT);
        format_set_num_format(dateRight_, "dd.mm.yyyy");
        timeRight_ = Make(8);
        format_set_align(timeRight_, LXW_ALIGN_RIGHT);
        format_set_num_format(timeRight_, "hh:mm:ss");
        title_ = Make(14);
        format_set_font_color(title_, kNavy);
        format_set_align(title_, LXW_ALIGN_CENTER);
        columnTitle_ = Make(13);
        format_set_bold(columnTitle_);
        Colour(columnTitle_, LXW_COLOR_WHITE, kDarkBlue);
        sums_ = Make(15);
        format_set_bold(sums_);
        Colour(sums_, LXW_COLOR_WHITE, kDarkPurple);
    }

    lxw_format* small_;
    lxw_format* smallRight_;
    lxw_format* dateRight_;
    lxw_format* timeRight_;
    lxw_format* title_;
    lxw_format* columnTitle_;

    // The format of a cell of the list (size 11 on light yellow) or of the sums line.
    lxw_format* Cell(const QByteArray& numberFormat, bool sums = false) {
        // Lists and sums keep separate caches because the same number format looks different on
        // each: size 11 on yellow, or size 15 bold on purple.
        QHash<QByteArray, lxw_format*>& made = sums ? sumFormats_ : cellFormats_;
        if (lxw_format* format = made.value(numberFormat))
            return format;
        lxw_format* format = sums ? Make(15) : Make(11);
        if (sums) {
            format_set_bold(format);
            Colour(format, LXW_COLOR_WHITE, kDarkPurple);
        } else {
            Colour(format, LXW_COLOR_BLACK, kLightYellow);
        }
        // An empty key is the text format; it keeps the default number format.
        if (!numberFormat.isEmpty())
            format_set_num_format(format, numberFormat.constData());
        made.insert(numberFormat, format);
        return format;
    }

private:
    // Every format of the sheet starts from Arial at the given size.
    lxw_format* Make(double size) {
        lxw_format* format = workbook_add_format(book_);
        format_set_font_name(format, "Arial");
        format_set_font_size(format, size);
        return format;
    }
    // Without colouring, text is black on white, but the solid pattern stays so every cell is
    // filled the same way.
    void Colour(lxw_format* format, lxw_color_t text, lxw_color_t background) {
        format_set_font_color(format, coloured_ ? text : lxw_color_t(LXW_COLOR_BLACK));
        format_set_bg_color(format, coloured_ ? background : lxw_color_t(LXW_COLOR_WHITE));
        format_set_pattern(format, LXW_PATTERN_SOLID);
    }

    lxw_workbook* book_;
    bool coloured_;
    lxw_format* sums_;
    QHash<QByteArray, lxw_format*> cellFormats_;
    QHash<QByteArray, lxw_format*> sumFormats_;
};

// Milliseconds become a fraction of a second: 12:30:05.250 gives 5.25 seconds.
lxw_datetime DateTimeOf(const QDateTime& at) {
    const QDate day = at.date();
    const QTime time = at.time();
    return lxw_datetime{day.year(),  day.month(),   day.day(),
                        time.hour(), time.minute(), time.second() + time.msec() / 1000.0};
}

// An Integer column ignores decimals. A Number column with 3 decimals gets "#,##0.000", and one
// with 0 decimals gets "#,##0".
QByteArray NumberFormat(const SheetColumn& column) {
    if (column.kind == CellKind::Integer)
        return "#,##0";
    if (column.decimals <= 0)
        return "#,##0";
    return "#,##0." + QByteArray(column.decimals, '0');
}

// Writes the rows of one sheet, keeping the sums and the widths of the columns.
class SheetWriter {
public:
    // Holds references to columns and formats, so both must outlive the writer. Write keeps them
    // alive for the whole export.
    SheetWriter(lxw_worksheet* sheet, Formats& formats, const QList<SheetColumn>& columns)
        : sheet_(sheet), formats_(formats), columns_(columns), sums_(columns.size(), 0.0),
          widths_(columns.size(), 0.0) {
        // Each column's formats are looked up once, not per cell.
        text_ = formats.Cell(QByteArray());
        for (const SheetColumn& column : columns) {
            const bool number = column.kind == CellKind::Integer || column.kind == CellKind::Number;
            numberFormats_ << (number ? formats.Cell(NumberFormat(column)) : text_);
            // A null entry means the date format is picked per value in Cell.
            dateFormats_ << (column.dateFormat.isEmpty() ? nullptr
                                                         : formats.Cell(column.dateFormat.toLatin1()));
        }
        day_ = formats.Cell("dd.mm.yyyy");
        moment_ = formats.Cell("dd.mm.yyyy hh:mm:ss");
    }

    lxw_error Heading(const SheetHeading& heading) {
        // The date needs a column other than A, so a sheet of zero or one columns still puts it in
        // column 1.
        const auto last = lxw_col_t(std::max<qsizetype>(columns_.size() - 1, 1));
        lxw_error error = WriteText(0, 0, heading.heading, formats_.small_);
        if (!heading.company.isEmpty() && !error)
            error = WriteText(1, 0, heading.company, formats_.small_);
        if (heading.madeAt.isValid() && !error) {
            lxw_datetime at = DateTimeOf(heading.madeAt);
            error = worksheet_write_datetime(sheet_, 0, last, &at, formats_.dateRight_);
            if (!error)
                error = worksheet_write_datetime(sheet_, 1, last, &at, formats_.timeRight_);
        }
        if (!error)
            error = worksheet_merge_range(sheet_, 2, 0, 2, last, Utf8(heading.title.trimmed()).constData(),
                                          formats_.title_);
        // Writing stops at the first libxlsxwriter error, which is returned.
        for (int column = 0; column < columns_.size() && !error; ++column) {
            error = WriteText(XlsxListWriter::kTitleRow, lxw_col_t(column), columns_[column].title,
                              formats_.columnTitle_);
            // The 1.3 factor allows for the titles' larger bold font.
            Widen(column, columns_[column].title.size() * 1.3);
        }
        return error;
    }

    // A row shorter than the columns gets blanks in the missing cells; values beyond the columns
    // are ignored.
    lxw_error Row(lxw_row_t row, const QVariantList& values) {
        for (int column = 0; column < columns_.size(); ++column) {
            const QVariant value = column < values.size() ? values[column] : QVariant();
            if (const lxw_error error = Cell(row, lxw_col_t(column), columns_[column], value))
                return error;
        }
        return LXW_NO_ERROR;
    }

    // The sums of the number columns under the list (cached with their values).
    lxw_error Sums(lxw_row_t row, lxw_row_t firstRow) {
        // Text and date columns get a blank cell in the sums format, so the purple line runs
        // across the whole sheet.
        for (int column = 0; column < columns_.size(); ++column) {
            const SheetColumn& kind = columns_[column];
            const bool summed = kind.kind == CellKind::Integer || kind.kind == CellKind::Number;
            lxw_format* format = formats_.Cell(summed ? NumberFormat(kind) : QByteArray(), true);
            lxw_error error;
            // Row equals firstRow when no data rows were written; then no formula is written. With
            // rows starting at 5 and five rows written, row is 10, and the formula covers 1-based
            // rows 6 to 10.
            if (summed && row > firstRow) {
                const QString letters = ColumnLetters(column + 1);
                const QByteArray formula =
                    QStringLiteral("=SUM(%1%2:%1%3)").arg(letters).arg(firstRow + 1).arg(row).toLatin1();
                error = worksheet_write_formula_num(sheet_, row, lxw_col_t(column), formula.constData(),
                                                    format, sums_[column]);
            } else {
                error = worksheet_write_blank(sheet_, row, lxw_col_t(column), format);
            }
            if (error)
                return error;
        }
        return LXW_NO_ERROR;
    }

    // Each width is the widest cell seen plus 2, kept between 8 and 60: 4 becomes 8, and 70
    // becomes 60.
    lxw_error FitColumns() {
        for (int column = 0; column < columns_.size(); ++column)
            if (const lxw_error error = worksheet_set_column(
                    sheet_, lxw_col_t(column), lxw_col_t(column),
                    std::min(kWidestColumn, std::max(8.0, widths_[column] + 2)), nullptr))
                return error;
        return LXW_NO_ERROR;
    }

private:
    lxw_error WriteText(lxw_row_t row, lxw_col_t column, const QString& text, lxw_format* format) {
        return worksheet_write_string(sheet_, row, column, Utf8(text).constData(), format);
    }

    // Null and invalid values become blank cells in the text format. They add nothing to the sums
    // or the width.
    lxw_error Cell(lxw_row_t row, lxw_col_t column, const SheetColumn& kind, const QVariant& value) {
        if (value.isNull() || !value.isValid())
            return worksheet_write_blank(sheet_, row, column, text_);
        switch (kind.kind) {
        case CellKind::Integer:
        case CellKind::Number: {
            bool isNumber = false;
            const double number = value.toDouble(&isNumber);
            // Only finite numbers count toward the sums. A value that will not convert falls
            // through and is written as text.
            if (isNumber && std::isfinite(number)) {
                sums_[column] += number;
                Widen(column, NumberWidth(number, kind.kind == CellKind::Integer ? 0 : kind.decimals));
                return worksheet_write_number(sheet_, row, column, number, numberFormats_[column]);
            }
            break;
        }
        case CellKind::DateTime: {
            const QDateTime at = value.toDateTime();
            if (at.isValid()) {
                lxw_format* format = dateFormats_[column];
                if (!format)
                    format = at.time() == QTime(0, 0) ? day_ : moment_;
                // The fixed formats are 10 and 19 characters wide. A column's own format is taken
                // as wide as its format string.
                Widen(column, format == day_ ? 10 : format == moment_ ? 19 : kind.dateFormat.size());
                lxw_datetime cell = DateTimeOf(at);
                return worksheet_write_datetime(sheet_, row, column, &cell, format);
            }
            break;
        }
        case CellKind::Text:
            break;
        }
        // Text columns, and values that did not convert, are written as their string form.
        const QString text = value.toString();
        Widen(column, text.size());
        return WriteText(row, column, text, text_);
    }

    // The characters of a number shown with thousands separators and its decimals.
    static double NumberWidth(double number, int decimals) {
        // The count of integer digits is capped at 20, so huge magnitudes end the loop.
        int digits = 1;
        for (double magnitude = std::fabs(number); magnitude >= 10 && digits < 20; magnitude /= 10)
            ++digits;
        // For -1234567.5 with 2 decimals: 7 digits, 2 separators, 3 for the point and decimals,
        // and 1 for the sign gives 13.
        return digits + (digits - 1) / 3 + (decimals > 0 ? decimals + 1 : 0) + (number < 0 ? 1 : 0);
    }

    // Widths only grow.
    void Widen(int column, double width) { widths_[column] = std::max(widths_[column], width); }

    lxw_worksheet* sheet_;
    Formats& formats_;
    const QList<SheetColumn>& columns_;
    QList<double> sums_;
    QList<double> widths_;
    lxw_format* text_;
    lxw_format* day_;
    lxw_format* moment_;
    QList<lxw_format*> numberFormats_;
    QList<lxw_format*> dateFormats_; // nullptr: the day or the moment by the value
};

// The libxlsxwriter error text is added after the path.
QString ErrorText(const QString& path, lxw_error error) {
    return QStringLiteral("Excel dosyası yazılamadı : %1 (%2)")
        .arg(path, QString::fromUtf8(lxw_strerror(error)));
}

} // namespace

ExportResult XlsxListWriter::Write(const QString& path, const SheetHeading& heading,
                                   const QList<SheetColumn>& columns, const NextRow& next,
                                   const ExportProgress& progress) {
    ExportResult result;
    // Constant-memory mode writes each row as it comes and keeps nothing behind it. So the heading
    // must be written first, then the rows in order, then the sums.
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    // ZIP64 lets the archive grow past the plain zip size limits on very long lists.
    options.use_zip64 = LXW_TRUE;
    const QByteArray fileName = QFile::encodeName(path);
    lxw_workbook* book = workbook_new_opt(fileName.constData(), &options);
    if (!book) {
        result.error = QStringLiteral("Excel dosyası oluşturulamadı : %1").arg(path);
        return result;
    }
    // libxlsxwriter returns null for a sheet name it rejects; the sheet then gets its default
    // name.
    lxw_worksheet* sheet = workbook_add_worksheet(book, Utf8(heading.sheetName).constData());
    if (!sheet)
        sheet = workbook_add_worksheet(book, nullptr);
    Formats formats(book, heading.colouredBackgrounds);
    SheetWriter writer(sheet, formats, columns);
    lxw_error error = writer.Heading(heading);
    lxw_row_t row = kFirstDataRow;
    QVariantList values;
    while (!error && next(values)) {
        // The check comes before writing. The row past the limit is never written, and the sums
        // line keeps its place in the sheet.
        if (result.rows >= kMostRows) {
            result.error = QStringLiteral("Liste bir Excel sayfasının alabileceğinden uzun (en çok %1 satır)")
                               .arg(kMostRows);
            break;
        }
        error = writer.Row(row++, values);
        ++result.rows;
        // A cancel is noticed only on these calls, so up to 499 more rows can be written after the
        // user asks to stop.
        if (result.rows % kProgressEvery == 0 && progress && !progress(result.rows)) {
            result.cancelled = true;
            break;
        }
    }
    // Sums are written only when the list is complete. A stopped or refused list gets no total
    // line.
    if (!error && result.Succeeded())
        error = writer.Sums(row, kFirstDataRow);
    if (!error)
        error = writer.FitColumns();
    // Closing writes the file; it also frees the workbook of a stopped or failed export.
    const lxw_error closed = workbook_close(book);
    // A limit error or a cancel wins over any write or close error. Otherwise the first write
    // error is reported, or else the close error.
    if (result.error.isEmpty() && !result.cancelled && (error || closed))
        result.error = ErrorText(path, error ? error : closed);
    return result;
}
