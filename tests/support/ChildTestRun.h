#pragma once

#include "SqlConnectionParameters.h"

#include <QMap>
#include <QProcess>
#include <QString>

// This test program run again in a process of its own, running only the tests the filter names,
// for tests that need two programs at work at the same moment (two stations, two counters). The
// child is told the database of the parent's test and any values of the test in its environment;
// the tests it runs skip themselves unless isChild().
class ChildTestRun {
public:
    ChildTestRun(const QString& testFilter, const SqlConnectionParameters& database,
                 const QMap<QString, QString>& values = {});
    ~ChildTestRun();
    ChildTestRun(const ChildTestRun&) = delete;
    ChildTestRun& operator=(const ChildTestRun&) = delete;

    // Waits for the child's end; true when it ran to its end and its tests passed.
    bool passed();
    // What the child wrote (output and errors), for the failure message.
    std::string output() const { return output_.toStdString(); }

    // In the child: true, the parent's database and the values it was given.
    static bool isChild();
    static SqlConnectionParameters database();
    static QString value(const QString& name);

private:
    QProcess process_;
    QString output_;
};
