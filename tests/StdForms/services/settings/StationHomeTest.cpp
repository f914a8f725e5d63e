/*
 * Checks StationHome, which picks the station's home folder from command-line arguments,
 * environment variables and the executable's folder, drops the home option from the program's
 * parameters, and builds folder and file paths under the home root. locate takes the arguments,
 * environment and executable folder as parameters, so no case depends on the real process. The
 * environment helper builds a QProcessEnvironment from name/value pairs, so each case sets only
 * the variables it means to test.
 */
#include "StationHome.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QProcessEnvironment environment(std::initializer_list<std::pair<const char*, QString>> values) {
    QProcessEnvironment env;
    for (const auto& [name, value] : values)
        env.insert(QString::fromLatin1(name), value);
    return env;
}

// Each case checks one step of the order. The --home option beats VELMORA_HOME, and VELMORA_HOME
// beats the executable folder. An existing executable folder beats XDG_DATA_HOME, which gets the
// program name appended. HOME with .local/share and the program name is used only when neither is
// given.
TEST(StationHomeTest, HomeIsChosenInTheDocumentedOrder) {
    QTemporaryDir writable;
    const QString program = QStringLiteral("velmora");
    // This path inside the temporary folder is never created, so the executable-folder step is
    // passed over in the last two cases.
    const QString missing = writable.filePath(QStringLiteral("no/such/folder"));
    struct Case {
        const char* name;
        QStringList arguments;
        QProcessEnvironment env;
        QString executableFolder;
        QString expected;
    };
    const Case cases[] = {
        {"option",
         {program, u"--home"_qs, u"/srv/a"_qs},
         environment({{"VELMORA_HOME", u"/srv/b"_qs}}),
         writable.path(),
         u"/srv/a"_qs},
        {"option with =", {program, u"RIROR"_qs, u"--home=/srv/c"_qs}, {}, writable.path(), u"/srv/c"_qs},
        {"environment",
         {program},
         environment({{"VELMORA_HOME", u"/srv/b"_qs}}),
         writable.path(),
         u"/srv/b"_qs},
        {"executable folder",
         {program},
         environment({{"XDG_DATA_HOME", u"/x"_qs}}),
         writable.path(),
         writable.path()},
        {"data home", {program}, environment({{"XDG_DATA_HOME", u"/x"_qs}}), missing, u"/x/velmora"_qs},
        {"home folder",
         {program},
         environment({{"HOME", u"/home/k"_qs}}),
         missing,
         u"/home/k/.local/share/velmora"_qs},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StationHome::locate(c.arguments, c.env, c.executableFolder), c.expected) << c.name;
}

// The home option is dropped in both its separate and its "=" form, together with its value. The
// first argument, the program name, is dropped too. Other arguments keep their order.
TEST(StationHomeTest, ProgramParametersLeaveOutTheHomeOption) {
    EXPECT_EQ(StationHome::programParameters({u"velmora"_qs, u"--home"_qs, u"/h"_qs, u"RIROR"_qs, u"SRV"_qs}),
              (QStringList{u"RIROR"_qs, u"SRV"_qs}));
    EXPECT_EQ(StationHome::programParameters({u"velmora"_qs, u"Hotel2.db"_qs, u"--home=/h"_qs}),
              QStringList{u"Hotel2.db"_qs});
}

// The root carries a trailing slash. ProgramFolder turns backslashes into slashes, creates the
// folder and returns it with a trailing slash; with no argument it returns the root and creates
// it. filePath resolves relative names under the root and returns absolute paths unchanged.
TEST(StationHomeTest, ProgramFolderIsCreatedOnDemandWithEitherSeparator) {
    QTemporaryDir dir;
    const StationHome home(dir.path() + QStringLiteral("/station"));
    // QDir::filePath joins with a slash, so the expected root is "<temp>/station/".
    const QString root = QDir(dir.path()).filePath(QStringLiteral("station/"));
    EXPECT_EQ(home.root(), root);

    EXPECT_EQ(home.ProgramFolder(QStringLiteral("FR3\\Ozel/Alt")), root + QStringLiteral("FR3/Ozel/Alt/"));
    EXPECT_TRUE(QFileInfo(root + QStringLiteral("FR3/Ozel/Alt")).isDir());
    EXPECT_EQ(home.ProgramFolder(), root);
    EXPECT_TRUE(QFileInfo(root).isDir());
    EXPECT_EQ(home.filePath(QStringLiteral("DB\\VELMORA.db")), root + QStringLiteral("DB/VELMORA.db"));
    EXPECT_EQ(home.filePath(QStringLiteral("/var/db/x.db")), QStringLiteral("/var/db/x.db"));
}

} // namespace
