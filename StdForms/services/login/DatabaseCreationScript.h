#pragma once

#include <QString>
#include <QStringList>
#include <vector>

// The server script that creates a new hotel database, cut into the batches
// that are sent one by one. Every line gets the database name for "OTELADI"
// and the data folder for "DATADIR"; a line beginning with "GO" closes a batch
// and belongs to none; lines after the last "GO" line are never sent.
class DatabaseCreationScript {
public:
    struct Batch {
        QString text;
        int goLineIndex; // index of the "GO" line that closed the batch
    };

    static std::vector<Batch> Batches(const QStringList& lines, const QString& databaseName,
                                      const QString& dataFolder);
};
