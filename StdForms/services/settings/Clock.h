#pragma once

#include <QDateTime>

// The one source of "now" for the program, so that dates and times can be fixed in tests.
class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
    QDate today() const { return now().date(); }

    // The clock the program uses; the system clock unless another was installed.
    static Clock& current();
    // Installs a clock for the whole program (nullptr: back to the system clock).
    static void setCurrent(Clock* clock);
};
