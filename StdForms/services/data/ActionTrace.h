#pragma once
// Trace files in the folder "Actions" of the station home: one INI file per name,
// one entry per traced action in the section "Liste".
#include <QString>

class StationHome;

class ActionTrace {
public:
    explicit ActionTrace(const StationHome& home);

    // Appends the line under a key made of the date and time and a random number
    // (so two lines of the same second rarely meet). "/" in the name becomes ".".
    // A trace that cannot be written is dropped: tracing never stops the work traced.
    void AppendActionTrace(const QString& fileName, const QString& line);

    // The file that AppendActionTrace writes for the name.
    QString FilePath(const QString& fileName) const;

private:
    const StationHome& home_;
};
