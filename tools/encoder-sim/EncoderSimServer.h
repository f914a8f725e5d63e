#pragma once

#include "PseudoTerminal.h"

#include <QByteArray>
#include <atomic>
#include <chrono>
#include <thread>

class EncoderLink;
class SimulatedEncoder;

// Serves the encoder protocol on a pseudo-terminal from a thread of its own: collects 12-byte
// requests, lets the simulated device answer, and sends the reply paced like a serial line
// (10 bits per byte at the device's speed: a 12-byte frame takes 12.5 ms each way at 9600 baud).
class EncoderSimServer {
public:
    explicit EncoderSimServer(SimulatedEncoder& device);
    ~EncoderSimServer();
    EncoderSimServer(const EncoderSimServer&) = delete;
    EncoderSimServer& operator=(const EncoderSimServer&) = delete;

    // Opens the pseudo-terminal and starts serving; throws std::runtime_error on failure.
    void start();
    // Stops serving and closes the pseudo-terminal (the station sees the device go away).
    void stop();
    QString devicePath() const { return pty_.slavePath(); }
    // Opens the link on this server's pseudo-terminal with the station's default serial settings.
    void openLink(EncoderLink& link) const;

private:
    using Clock = std::chrono::steady_clock;

    void serve();
    void answer(const QByteArray& request, Clock::time_point firstByte);
    void send(const QByteArray& bytes);
    // Sleeps until the time; false when the server is being stopped.
    bool sleepUntil(Clock::time_point until);

    SimulatedEncoder& device_;
    PseudoTerminal pty_;
    std::thread thread_;
    std::atomic<bool> stopping_{false};
};
