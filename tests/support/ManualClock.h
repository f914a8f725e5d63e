#pragma once

#include "Clock.h"

// A clock for tests: stands at a set time, and moves on by a fixed step at every reading
// when a step is given.
class ManualClock : public Clock {
public:
    explicit ManualClock(QDateTime start, qint64 stepMilliseconds = 0)
        : time_(std::move(start)), stepMilliseconds_(stepMilliseconds) {}

    QDateTime now() const override {
        const QDateTime reading = time_;
        time_ = time_.addMSecs(stepMilliseconds_);
        return reading;
    }
    void set(const QDateTime& time) { time_ = time; }
    void advance(qint64 milliseconds) { time_ = time_.addMSecs(milliseconds); }

private:
    mutable QDateTime time_;
    qint64 stepMilliseconds_;
};
