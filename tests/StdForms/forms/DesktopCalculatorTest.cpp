// The calculator a clerk starts from a list: the one the setting names, else a usual one.
#include "DesktopCalculator.h"

#include <gtest/gtest.h>

TEST(DesktopCalculator, TakesTheNamedProgramElseTheFirstUsualOneOnThePath) {
    const struct {
        QString named;
        QStringList onPath;
        QString program;
    } cases[] = {
        {"", {"xcalc", "kcalc"}, "/usr/bin/kcalc"},
        {"", {"xcalc", "galculator", "gnome-calculator"}, "/usr/bin/gnome-calculator"},
        {"", {}, ""},
        {" galculator ", {"galculator", "kcalc"}, "/usr/bin/galculator"},
        {"/opt/hesap/hesapla", {"kcalc", "/opt/hesap/hesapla"}, "/opt/hesap/hesapla"},
        // a named program that is missing is not replaced by another one
        {"speedcrunch", {"kcalc"}, ""},
    };
    for (const auto& c : cases) {
        const auto find = [&](const QString& name) {
            if (!c.onPath.contains(name))
                return QString();
            return name.startsWith(QLatin1Char('/')) ? name : QStringLiteral("/usr/bin/") + name;
        };
        EXPECT_EQ(DesktopCalculator::ProgramFor(c.named, find), c.program) << c.named.toStdString();
    }
}
