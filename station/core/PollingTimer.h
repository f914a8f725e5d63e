#pragma once

#include <QObject>
#include <QTimer>

// The station's 400 ms polling timer. It runs only once polling is enabled (start-up done and
// the serial settings valid) and no one has paused it: a tick, a station message or the wait
// for a transponder pause it while they run. Pauses nest, so a message shown in the middle of
// a tick does not restart the timer before the tick has ended.
class PollingTimer : public QObject {
    Q_OBJECT
public:
    static constexpr int IntervalMs = 400;

    explicit PollingTimer(QObject* parent = nullptr);

    void enable();
    void disable();
    bool isEnabled() const { return enabled_; }
    bool isRunning() const { return timer_.isActive(); }
    int interval() const { return timer_.interval(); }
    int pauseDepth() const { return pauseDepth_; }

    void pause();
    void resume();

    // Pauses the timer for the lifetime of the guard.
    class Pause {
    public:
        explicit Pause(PollingTimer& timer) : timer_(timer) { timer_.pause(); }
        ~Pause() { timer_.resume(); }
        Pause(const Pause&) = delete;
        Pause& operator=(const Pause&) = delete;

    private:
        PollingTimer& timer_;
    };

signals:
    void tick();

private:
    void update();

    QTimer timer_;
    bool enabled_ = false;
    int pauseDepth_ = 0;
};
