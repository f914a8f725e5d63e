#pragma once

#include <QObject>

class QSocketNotifier;
class SimCommandInterpreter;

// Feeds the lines of standard input to the command interpreter and prints its answers. At the end
// of the input the simulator keeps running (it is stopped with "quit" or a signal).
class StdinCommandReader : public QObject {
    Q_OBJECT
public:
    StdinCommandReader(SimCommandInterpreter& interpreter, QObject* parent = nullptr);

signals:
    void quitRequested();

private:
    void readAvailable();

    SimCommandInterpreter& interpreter_;
    QSocketNotifier* notifier_;
    QByteArray pending_;
};
