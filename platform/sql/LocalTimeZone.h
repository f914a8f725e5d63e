#pragma once
// The process's local time zone, as date-time values read from the database are converted in it.

class LocalTimeZone {
public:
    // Without TZ, glibc checks /etc/localtime again at every local time conversion (a system
    // call for each date-time value of each row read). Naming that file in TZ makes it read the
    // zone once; the zone stays the system's. Call at start-up, before any thread runs.
    static void pinSystemZone();
};
