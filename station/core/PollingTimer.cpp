/*
 * Runs the QTimer only while it is enabled and no pause is outstanding. Every change goes through
 * update(), which starts or stops it.
 */
#include "PollingTimer.h"

PollingTimer::PollingTimer(QObject* parent) : QObject(parent) {
    timer_.setInterval(IntervalMs);
    connect(&timer_, &QTimer::timeout, this, &PollingTimer::tick);
}

void PollingTimer::enable() {
    enabled_ = true;
    update();
}

void PollingTimer::disable() {
    enabled_ = false;
    update();
}

void PollingTimer::pause() {
    ++pauseDepth_;
    update();
}

void PollingTimer::resume() {
    // An unmatched resume is ignored, so the depth never drops below zero.
    if (pauseDepth_ > 0)
        --pauseDepth_;
    update();
}

void PollingTimer::update() {
    const bool run = enabled_ && pauseDepth_ == 0;
    // Checking isActive keeps a running timer from being restarted, which would push its next tick
    // a full interval later.
    if (run && !timer_.isActive())
        timer_.start();
    else if (!run)
        timer_.stop();
}
