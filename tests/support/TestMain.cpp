// Shared main() of the test programs: lists tests without a display, otherwise
// runs them inside a QApplication on the offscreen platform.
#include <QApplication>
#include <QLocale>
#include <clocale>
#include <ctime>
#include <gtest/gtest.h>

namespace {

// Dates, times, number texts and system error texts must not depend on the machine the tests run
// on: one time zone, the C library's plain language (also for the programs the tests start), and
// the Turkish locale the station sets for itself.
void pinTimeZoneAndLanguage() {
    qputenv("TZ", "UTC");
    tzset();
    qputenv("LANG", "C.UTF-8");
    qputenv("LC_ALL", "C.UTF-8");
    qunsetenv("LANGUAGE");
    std::setlocale(LC_ALL, "");
}

} // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();
    pinTimeZoneAndLanguage();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    return RUN_ALL_TESTS();
}
