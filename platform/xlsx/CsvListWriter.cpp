/*
 * Writes the field-name line, then asks next for rows until it returns false, stopping at the
 * first failed write with an error text or when progress declines.
 */
#include "CsvListWriter.h"

namespace {
// Progress is asked every 500 rows; rows already written stay when it cancels.
constexpr qint64 kCsvProgressEvery = 500;
}

QByteArray CsvListWriter::Line(const QStringList& texts) {
    QString line;
    for (const QString& text : texts) {
        line += QLatin1Char('"');
        line += QString(text).replace(QLatin1Char('"'), QStringLiteral("\"\""));
        // Every value, the last one too, is followed by ";": a and b give "a";"b"; and then CR LF.
        line += QStringLiteral("\";");
    }
    line += QStringLiteral("\r\n");
    return line.toUtf8();
}

ExportResult CsvListWriter::Write(QIODevice& device, const QStringList& names, const NextTexts& next,
                                  const ExportProgress& progress) {
    ExportResult result;
    const auto failed = [&] {
        result.error = QStringLiteral("CSV dosyası yazılamadı (%1)").arg(device.errorString());
        return result;
    };
    if (device.write(Line(names)) < 0)
        return failed();
    QStringList texts;
    while (next(texts)) {
        if (device.write(Line(texts)) < 0)
            return failed();
        ++result.rows;
        if (result.rows % kCsvProgressEvery == 0 && progress && !progress(result.rows)) {
            result.cancelled = true;
            return result;
        }
    }
    return result;
}
