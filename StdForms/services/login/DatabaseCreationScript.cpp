/*
 * Walks the lines once, substituting both placeholders in each line before testing it for a
 * closing "GO", and gathers the pending lines into the batch that the next such line ends.
 */
#include "DatabaseCreationScript.h"

std::vector<DatabaseCreationScript::Batch> DatabaseCreationScript::Batches(const QStringList& lines,
                                                                           const QString& databaseName,
                                                                           const QString& dataFolder) {
    std::vector<Batch> batches;
    QStringList collected;
    for (int i = 0; i < lines.size(); ++i) {
        QString line = lines[i];
        line.replace(QLatin1String("OTELADI"), databaseName);
        line.replace(QLatin1String("DATADIR"), dataFolder);
        // startsWith is case-sensitive, so a lowercase "go" line stays inside the batch.
        if (line.startsWith(QLatin1String("GO"))) {
            batches.push_back({collected.join(QLatin1Char('\n')), i});
            collected.clear();
        } else {
            collected << line;
        }
    }
    return batches;
}
