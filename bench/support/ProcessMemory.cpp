/*
 * Reads /proc/self/status whole and finds the named field's kB figure with a regular expression,
 * returning whole megabytes or -1 when the file or the field is missing.
 */
#include "ProcessMemory.h"

#include <QFile>
#include <QRegularExpression>

long ProcessMemory::Megabytes(const char* field) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QRegularExpression line(QString::fromLatin1(field) + QStringLiteral(R"(:\s*(\d+)\s*kB)"));
    const QRegularExpressionMatch match = line.match(QString::fromLatin1(status.readAll()));
    // Integer division truncates, so 2047 kB gives 1.
    return match.hasMatch() ? match.captured(1).toLong() / 1024 : -1;
}
