// A server that refuses the login says so in its own message, naming the user and asking for the
// user name and password, instead of asking whether the server runs.
#include "PostgresLoginProbe.h"
#include "SqlConnection.h"
#include "SqlDialect.h"
#include "SqlError.h"
#include "TestDatabase.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QFile>
#include <QThread>
#include <gtest/gtest.h>

namespace {

const QString kRefused =
    QStringLiteral(" kullanıcısının girişini reddetti.\nKullanıcı adını ve şifresini denetleyin");

QString OpenFailure(const SqlConnectionParameters& parameters) {
    try {
        SqlConnection connection(parameters);
        connection.open();
    } catch (const SqlError& error) {
        return error.text();
    }
    return QStringLiteral("opened");
}

QString RefusalHeadline(const SqlConnectionParameters& p) {
    return "Bağlantı kurulamadı: " + p.host + " sunucusu (port " + QString::number(p.port) + ") \"" + p.user +
           "\"" + kRefused;
}

class LoginRefusal : public testing::Test {
protected:
    void SetUp() override {
        if (TestDatabase::engine() != SqlEngine::Postgres)
            GTEST_SKIP() << "a database file has no login";
    }
    TestDatabase database;
};

} // namespace

TEST(LoginRefusalMessage, OnlyTheServersLoginCodesAreARefusal) {
    const struct {
        const char* message;
        bool refusal;
    } cases[] = {
        {"connection to server at \"127.0.0.1\", port 5432 failed: FATAL:  28P01\n", true},
        {"connection to server at \"db\" (10.0.0.2), port 5432 failed: ÖLÜMCÜL:  28000\n", true},
        {"FATAL:  28000", true},
        {"connection to server at \"127.0.0.1\", port 28000 failed: Connection refused\n", false},
        {"connection to server at \"127.0.0.1\", port 5432 failed: FATAL:  3D000\n", false},
        {"FATAL:  57P03\n", false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PostgresLoginProbe::IsLoginRefusalMessage(QString::fromUtf8(c.message)), c.refusal)
            << c.message;
}

// A role the server does not know and one it does not let in (SQLSTATE 28000).
TEST_F(LoginRefusal, UnknownOrBarredRoleIsALoginRefusal) {
    const QString barred = "velmora_barred_" + QString::number(QDateTime::currentMSecsSinceEpoch());
    SqlConnection admin(database.parameters());
    admin.exec("CREATE ROLE " + barred + " NOLOGIN");
    for (const QString& role : {QStringLiteral("velmora_no_such_role"), barred}) {
        SqlConnectionParameters p = database.parameters();
        p.user = role;
        const QString text = OpenFailure(p);
        EXPECT_TRUE(text.startsWith(RefusalHeadline(p))) << text.toStdString();
        EXPECT_TRUE(text.contains("\n\n")) << "the server's own text below";
    }
    admin.exec("DROP ROLE " + barred);
}

// A wrong password (SQLSTATE 28P01) and a missing one, for a role the server asks a password of.
TEST_F(LoginRefusal, WrongOrMissingPasswordIsALoginRefusal) {
    const QString data = qEnvironmentVariable("VELMORA_TEST_PGDATA");
    if (data.isEmpty())
        GTEST_SKIP() << "the server's own data folder is needed for its password rules";
    const QString role = "velmora_pw_" + QString::number(QDateTime::currentMSecsSinceEpoch());
    SqlConnection admin(database.parameters());
    admin.exec("CREATE ROLE " + role + " LOGIN PASSWORD 'doğru-şifre'");
    // The role alone must give its password: its line goes in front of the server's other lines.
    QFile rules(data + "/pg_hba.conf");
    ASSERT_TRUE(rules.open(QIODevice::ReadOnly));
    const QByteArray others = rules.readAll();
    rules.close();
    ASSERT_TRUE(rules.open(QIODevice::WriteOnly | QIODevice::Truncate));
    rules.write("host all " + role.toUtf8() + " 127.0.0.1/32 scram-sha-256\n" + others);
    rules.close();
    admin.exec("SELECT pg_reload_conf()");

    SqlConnectionParameters p = database.parameters();
    p.user = role;
    const QDeadlineTimer reloaded(10000);
    while (OpenFailure(p) == "opened" && !reloaded.hasExpired())
        QThread::msleep(50);
    for (const QString& password : {QStringLiteral("yanlış"), QString()}) {
        p.password = password;
        const QString text = OpenFailure(p);
        EXPECT_TRUE(text.startsWith(RefusalHeadline(p))) << text.toStdString();
    }
    p.password = "doğru-şifre";
    EXPECT_EQ(OpenFailure(p), "opened");
    admin.exec("DROP OWNED BY " + role);
    admin.exec("DROP ROLE " + role);
}
