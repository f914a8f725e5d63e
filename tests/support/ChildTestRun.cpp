/*
 * Starts this same test executable again as a child process limited by a gtest filter, passing it
 * state only through environment variables that share one prefix. The constructor copies the
 * parent's environment, adds the RUN flag, the database parameters and the test's values, and
 * starts the process with output and errors merged. passed() waits up to two minutes and keeps the
 * output; the destructor kills a child still running. In the child, isChild, value and database
 * read the same variables back.
 */
#include "ChildTestRun.h"

#include <QCoreApplication>
#include <QProcessEnvironment>

namespace {

const QString Prefix = QStringLiteral("VELMORA_TEST_CHILD_");
// Long enough for a loaded machine; a child that hangs fails its test instead of the whole run.
constexpr int ChildTimeoutMilliseconds = 120000;

QString variable(const QString& name) {
    return Prefix + name;
}

QMap<QString, QString> databaseValues(const SqlConnectionParameters& p) {
    return {{"ENGINE", p.engine == SqlEngine::Postgres ? "postgres" : "sqlite"},
            {"FILE", p.filePath},
            {"HOST", p.host},
            {"PORT", QString::number(p.port)},
            {"DATABASE", p.database},
            {"USER", p.user},
            {"PASSWORD", p.password}};
}

} // namespace

ChildTestRun::ChildTestRun(const QString& testFilter, const SqlConnectionParameters& database,
                           const QMap<QString, QString>& values) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(variable("RUN"), "1");
    QMap<QString, QString> all = databaseValues(database);
    // Test values are inserted over the database ones, so a value whose name matches a database
    // key replaces it.
    all.insert(values);
    for (auto it = all.cbegin(); it != all.cend(); ++it)
        environment.insert(variable(it.key()), it.value());
    process_.setProcessEnvironment(environment);
    process_.setProcessChannelMode(QProcess::MergedChannels);
    process_.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=" + testFilter});
}

ChildTestRun::~ChildTestRun() {
    // Killing and then waiting keeps a hung child from outliving its test.
    if (process_.state() != QProcess::NotRunning) {
        process_.kill();
        process_.waitForFinished();
    }
}

bool ChildTestRun::passed() {
    const bool finished = process_.waitForFinished(ChildTimeoutMilliseconds);
    output_ += QString::fromLocal8Bit(process_.readAll());
    // The output read so far is kept either way; a timeout, a crash or a nonzero exit code all
    // count as failure.
    return finished && process_.exitStatus() == QProcess::NormalExit && process_.exitCode() == 0;
}

bool ChildTestRun::isChild() {
    return qEnvironmentVariableIsSet(qPrintable(variable("RUN")));
}

SqlConnectionParameters ChildTestRun::database() {
    SqlConnectionParameters p;
    // Any engine text other than "postgres", an unset one included, selects SQLite.
    p.engine = value("ENGINE") == "postgres" ? SqlEngine::Postgres : SqlEngine::Sqlite;
    p.filePath = value("FILE");
    p.host = value("HOST");
    p.port = value("PORT").toInt();
    p.database = value("DATABASE");
    p.user = value("USER");
    p.password = value("PASSWORD");
    return p;
}

QString ChildTestRun::value(const QString& name) {
    return qEnvironmentVariable(qPrintable(variable(name)));
}
