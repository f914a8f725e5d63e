#pragma once

#include <QString>
#include <QStringList>

// The answers of velmora-station to --help (-h) and --version (-v). They are given before any
// window, database or display is needed, so they work on a console and over ssh.
class StationCommandLine {
public:
    // The text to print and leave with exit code 0; empty when the station should start.
    static QString infoText(const QStringList& arguments);
    static QString usage();
};
