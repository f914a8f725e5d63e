#pragma once

#include <QObject>

class QSocketNotifier;

// Ends the program's event loops and closes its windows when SIGTERM or SIGINT arrives (a
// shutdown, a service manager, Ctrl+C in a terminal), so that the program leaves the usual way:
// polling ends, the encoder's port and the database are closed. The handler itself only writes the signal's
// number into a socket pair, all a signal handler may safely do; a notifier on the event loop reads it.
class QuitOnSignal : public QObject {
    Q_OBJECT
public:
    explicit QuitOnSignal(QObject* parent = nullptr);
    // Gives both signals back their default handling.
    ~QuitOnSignal() override;
    QuitOnSignal(const QuitOnSignal&) = delete;
    QuitOnSignal& operator=(const QuitOnSignal&) = delete;

    // True once one of the signals came, even before an event loop ran.
    static bool received();

private:
    void readSignal();

    QSocketNotifier* notifier_ = nullptr;
};
