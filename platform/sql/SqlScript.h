#pragma once

#include <QString>
#include <QStringList>

class SqlConnection;

// Scripts of statements in batches: a line in which "GO" stands at the first
// position ends a batch (the "GO" line belongs to no batch); lines after the
// last "GO" line belong to no batch and are not run. A batch that is just
// "\connect NAME" moves the connection to the database NAME of the same
// server (the script that creates a database goes on inside it).
class SqlScript {
public:
    static QStringList batches(const QString& scriptText);
    // Whether the batch holds nothing but blanks and comments.
    static bool isEmptyBatch(const QString& batch);
    // The database named by a "\connect NAME" batch; empty for other batches.
    static QString connectTarget(const QString& batch);
    // Runs one batch: exactly as written (native) or through the dialect's rewriter.
    static void runBatch(SqlConnection& connection, const QString& batch, bool native = true);
};
