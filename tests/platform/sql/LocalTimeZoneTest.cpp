// Pinning the local zone names the system's zone file and changes no local time.
#include "LocalTimeZone.h"

#include <QDateTime>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <ctime>

namespace {

// Puts TZ back as the test main set it when the test ends.
struct KeptTimeZone {
    QByteArray value = qgetenv("TZ");
    ~KeptTimeZone() {
        qputenv("TZ", value);
        tzset();
    }
};

int SummerOffset() {
    return QDateTime(QDate(2026, 7, 1), QTime(12, 0)).offsetFromUtc();
}

} // namespace

TEST(LocalTimeZone, AZoneTheUserChoseIsKept) {
    const KeptTimeZone kept;
    qputenv("TZ", "Europe/Istanbul");
    LocalTimeZone::pinSystemZone();
    EXPECT_EQ(qgetenv("TZ"), "Europe/Istanbul");
}

TEST(LocalTimeZone, WithoutTZTheSystemZoneFileIsNamedAndLocalTimesStayTheSame) {
    if (!QFileInfo::exists(QStringLiteral("/etc/localtime")))
        GTEST_SKIP() << "this system has no /etc/localtime";
    const KeptTimeZone kept;
    qunsetenv("TZ");
    tzset();
    const int systemOffset = SummerOffset();
    LocalTimeZone::pinSystemZone();
    EXPECT_EQ(qgetenv("TZ"), ":/etc/localtime");
    EXPECT_EQ(SummerOffset(), systemOffset);
}
