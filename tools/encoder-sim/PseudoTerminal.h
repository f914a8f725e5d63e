#pragma once

#include <QString>

// A pseudo-terminal pair: the simulator works the master side, the station opens the slave side
// by its path like any serial device.
class PseudoTerminal {
public:
    PseudoTerminal() = default;
    ~PseudoTerminal();
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    // Opens a new pair in raw mode; throws std::runtime_error when the system gives none.
    void open();
    void close();
    int masterFd() const { return master_; }
    QString slavePath() const { return slavePath_; }

private:
    int master_ = -1;
    // Held open so that the master side never sees the line hang up while no station is attached.
    int slave_ = -1;
    QString slavePath_;
};
