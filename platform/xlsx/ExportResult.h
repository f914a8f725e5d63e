#pragma once
#include <QString>

// How a writer ended: the rows it wrote, whether the user stopped it, and the reason it
// failed (empty when it did not).
struct ExportResult {
    qint64 rows = 0;
    bool cancelled = false;
    QString error;

    bool Succeeded() const { return !cancelled && error.isEmpty(); }
};
