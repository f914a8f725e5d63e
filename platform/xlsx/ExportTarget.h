#pragma once
// The file an export ends in, written under a temporary name in the same folder and put in
// place only when the export succeeded: a stopped or failed export leaves nothing under the
// final name, and a file already there stays as it was until the new one is complete.
#include <QString>

class ExportTarget {
public:
    explicit ExportTarget(const QString& finalPath);
    ~ExportTarget();
    ExportTarget(const ExportTarget&) = delete;
    ExportTarget& operator=(const ExportTarget&) = delete;

    // Where the writer writes; empty (and Error says why) when the folder takes no file.
    const QString& TemporaryPath() const { return temporary_; }
    const QString& Error() const { return error_; }
    const QString& FinalPath() const { return final_; }
    // Puts the written file under the final name, replacing one there; the error text or empty.
    QString Commit();

private:
    QString final_;
    QString temporary_;
    QString error_;
    bool committed_ = false;
};
