#pragma once

#include "EncoderSimServer.h"
#include "SimulatedEncoder.h"

#include <QString>

// The two programs the start-up benchmark times, and what they start on.
namespace StartupChild {

// The encoder the station's port opens: the simulator on a pseudo-terminal.
class Simulator {
public:
    Simulator() { server_.start(); }
    QString devicePath() const { return server_.devicePath(); }

private:
    SimulatedEncoder device_;
    EncoderSimServer server_{device_};
};

// A QApplication with one empty main window shown.
int bareWindow(int argc, char** argv);
// The station started on the home up to its ready main window, the demo user logged in.
int station(int argc, char** argv, const QString& home, const QString& devicePath);

} // namespace StartupChild
