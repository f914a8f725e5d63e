/*
 * Tests ConnectionString, which builds the connection text for a PostgreSQL server or an SQLite
 * file and parses a text back into SqlConnectionParameters. It also tests
 * DatabaseConnector::zivuzaroPort, which finds the port of the cluster named zivuzaro in a cluster
 * listing.
 */
#include "ConnectionString.h"
#include "DatabaseConnector.h"
#include "TestPrinters.h"

#include <gtest/gtest.h>

namespace {

TEST(ConnectionStringTest, TextsHaveTheirFixedShape) {
    // Without a password, "Password=" is left out and Persist Security Info is False. With a
    // password, it is written and the flag is True.
    EXPECT_EQ(
        ConnectionString::forServer(u"SA"_qs, QString(), u"RIROR"_qs, u"SRV"_qs),
        u"Provider=PostgreSQL;User ID=SA;Persist Security Info=False;Initial Catalog=RIROR;Data Source=SRV"_qs);
    EXPECT_EQ(ConnectionString::forServer(u"kasa"_qs, u"gizli"_qs, u"otel"_qs, u"db1:5433"_qs),
              u"Provider=PostgreSQL;User ID=kasa;Password=gizli;Persist Security Info=True;"
              u"Initial Catalog=otel;Data Source=db1:5433"_qs);
    EXPECT_EQ(ConnectionString::forFile(u"/srv/velmora/DB/VELMORA.db"_qs),
              u"Provider=SQLite;Data Source=/srv/velmora/DB/VELMORA.db;Persist Security Info=False"_qs);
}

TEST(ConnectionStringTest, ParametersComeBackFromTheText) {
    struct Case {
        const char* name;
        QString text;
        SqlConnectionParameters expected;
    };
    // A server with no port parses to port 0, while "db1:6543" splits into host and port.
    // Semicolons and quotes in a password or file path come back whole. A host equal to the
    // computer name, case ignored, becomes an empty host without a password or localhost with one.
    const Case cases[] = {
        {"file", ConnectionString::forFile(u"/h/DB/Otel;2.db"_qs),
         SqlConnectionParameters::sqliteFile(u"/h/DB/Otel;2.db"_qs)},
        {"server without password", ConnectionString::forServer(u"sa"_qs, QString(), u"RIROR"_qs, u"SRV"_qs),
         SqlConnectionParameters::postgres(u"SRV"_qs, 0, u"RIROR"_qs, u"sa"_qs)},
        {"password with ; and quotes",
         ConnectionString::forServer(u"sa"_qs, u"a;b\"c"_qs, u"RIROR"_qs, u"db1:6543"_qs),
         SqlConnectionParameters::postgres(u"db1"_qs, 6543, u"RIROR"_qs, u"sa"_qs, u"a;b\"c"_qs)},
        {"this computer, no password: socket",
         ConnectionString::forServer(u"kasa"_qs, QString(), u"otel"_qs, u"RESEPSIYON:5433"_qs),
         SqlConnectionParameters::postgres(QString(), 5433, u"otel"_qs, u"kasa"_qs)},
        {"this computer with password: loopback",
         ConnectionString::forServer(u"SA"_qs, u"47385926"_qs, u"otel"_qs, u"resepsiyon:5433"_qs),
         SqlConnectionParameters::postgres(u"localhost"_qs, 5433, u"otel"_qs, u"SA"_qs, u"47385926"_qs)},
    };
    for (const Case& c : cases) {
        // The second argument is this computer's name, which is compared against the host.
        const SqlConnectionParameters p = ConnectionString::parameters(c.text, u"Resepsiyon"_qs);
        EXPECT_EQ(p.engine, c.expected.engine) << c.name;
        EXPECT_EQ(p.filePath, c.expected.filePath) << c.name;
        EXPECT_EQ(p.host, c.expected.host) << c.name;
        EXPECT_EQ(p.port, c.expected.port) << c.name;
        EXPECT_EQ(p.database, c.expected.database) << c.name;
        EXPECT_EQ(p.user, c.expected.user) << c.name;
        EXPECT_EQ(p.password, c.expected.password) << c.name;
    }
}

TEST(ConnectionStringTest, ZivuzaroClusterIsFoundInTheClusterList) {
    const QString listing =
        u"15  main     5432 online postgres /var/lib/postgresql/15/main /var/log/postgresql/a.log\n"
        u"15  zivuzaro 5433 down   postgres /var/lib/postgresql/15/zivuzaro /var/log/b.log\n"_qs;
    // The zivuzaro line gives its port even though its status is down. With no such line, or with
    // an empty listing, the result is 0.
    EXPECT_EQ(DatabaseConnector::zivuzaroPort(listing), 5433);
    EXPECT_EQ(DatabaseConnector::zivuzaroPort(u"15 main 5432 online postgres /x /y\n"_qs), 0);
    EXPECT_EQ(DatabaseConnector::zivuzaroPort(QString()), 0);
}

} // namespace
