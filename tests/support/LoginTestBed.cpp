/*
 * Builds the login bed in a set order: the manual clock becomes the program's clock, a fresh hotel
 * database is made, Database.Ini is written to point at it, and only then are the data module and
 * login services created and the module started. Teardown runs the other way round, dropping the
 * services before the module and unsetting the clock last. Set-up statements and checks open a new
 * SqlConnection on each call rather than going through the module.
 */
#include "LoginTestBed.h"

#include "PasswordHasher.h"
#include "QuotedSql.h"
#include "SettingsStore.h"
#include "SqlConnection.h"

#include <QFile>

LoginTestBed::LoginTestBed()
    : home(folder.path()), clock(QDateTime(QDate(2026, 3, 14), QTime(10, 30, 0))), messages(home, clock) {
    Clock::setCurrent(&clock);
    database = std::make_unique<TestDatabase>(TestDatabase::Content::HotelSchema);
    // Written before the data module exists, so the file is in place when Start runs.
    WriteDatabaseIni();
    sdm = std::make_unique<TFSDM>(messages, home, profile);
    services = std::make_unique<LoginServices>(*sdm, PasswordHashCost::Minimal());
    services->setWindows(&windows);
    sdm->Start();
}

LoginTestBed::~LoginTestBed() {
    // Services are dropped first because they were made over the data module they reference.
    services.reset();
    sdm.reset();
    Clock::setCurrent(nullptr);
}

void LoginTestBed::WriteDatabaseIni() {
    QFile file(home.filePath(QStringLiteral("Database.Ini")));
    file.open(QIODevice::WriteOnly | QIODevice::Text);
    const SqlConnectionParameters p = database->parameters();
    QString text;
    // A server engine gets the server section with host and port joined as host:port; a file
    // engine gets only the database file's path.
    if (OnServer())
        text = QStringLiteral("[Database]\nSQL Server 2000=1\n[SQL Server Params]\nServer Name=%1:%2\n"
                              "Login Name=%3\nNumeric Pswd Encrypted=\nDatabase Name=%4\n")
                   .arg(p.host)
                   .arg(p.port)
                   .arg(p.user, p.database);
    else
        text = QStringLiteral("[Database]\nSQL Server 2000=0\n[Hotel]\nVeri Tabanı Dosyası=%1\n")
                   .arg(p.filePath);
    file.write(text.toUtf8());
}

void LoginTestBed::Exec(const QString& statement) {
    SqlConnection connection(database->parameters());
    connection.exec(statement);
}

QString LoginTestBed::Value(const QString& statement) {
    SqlConnection connection(database->parameters());
    return connection.scalar(statement).toString();
}

void LoginTestBed::AddUser(const QString& code, const QString& password, int level, const QString& group,
                           bool isGroup) {
    // A null password is stored as SQL NULL, while an empty but non-null one is quoted like any
    // other text.
    Exec(QStringLiteral(
             "INSERT INTO [USER] (KODU,ADI,SIFRESI,YETKISI,GRUBU,YGRUBU) VALUES (%1,%2,%3,%4,%5,%6)")
             .arg(QuotedSql(code), QuotedSql(code + QStringLiteral(" ADI")),
                  password.isNull() ? QStringLiteral("NULL") : QuotedSql(password))
             .arg(level)
             .arg(QuotedSql(group))
             .arg(isGroup ? 1 : 0));
}

QString LoginTestBed::DatabaseIni(const QString& section, const QString& key) {
    // The marker default lets a test tell a missing key from one whose value is empty.
    return sdm->Settings().ReadDatabaseIniValue(section, key, QStringLiteral("<missing>"));
}

void LoginTestBed::LogIn(const QString& code, const QString& password) {
    UserLogin& login = services->login();
    // Prepare runs before Ok, as when the login form opens.
    login.Prepare();
    login.Ok(code, password, QString(), false);
}
