// Connection texts as Database.Ini holds them: any text is read into connection parameters,
// and one written from any login, password, database and server reads back as written. The
// input is either a whole text or, split at line breaks, the four values to write.
#include "ConnectionString.h"
#include "FuzzExpect.h"

#include <cstdint>

namespace {

void Read(const QString& text) {
    for (const char* name : {"Provider", "Data Source", "User ID", "Password", "Initial Catalog"})
        ConnectionString::item(text, QString::fromLatin1(name));
    ConnectionString::parameters(text, QStringLiteral("RESEPSIYON"));
}

void WriteAndRead(const QStringList& values) {
    const QString login = values.value(0), password = values.value(1), database = values.value(2),
                  server = values.value(3);
    const QString text = ConnectionString::forServer(login, password, database, server);
    FuzzExpect(ConnectionString::item(text, QStringLiteral("User ID")) == login, "the login reads back");
    FuzzExpect(ConnectionString::item(text, QStringLiteral("Password")) == password,
               "the password reads back");
    FuzzExpect(ConnectionString::item(text, QStringLiteral("Initial Catalog")) == database,
               "the database reads back");
    FuzzExpect(ConnectionString::item(text, QStringLiteral("Data Source")) == server,
               "the server reads back");
    const SqlConnectionParameters parameters = ConnectionString::parameters(text, QString());
    FuzzExpect(parameters.engine == SqlEngine::Postgres && parameters.user == login &&
                   parameters.password == password && parameters.database == database,
               "the server connection's parameters read back");

    const QString file = ConnectionString::forFile(server);
    FuzzExpect(ConnectionString::item(file, QStringLiteral("Data Source")) == server,
               "the file path reads back");
    const SqlConnectionParameters fileParameters = ConnectionString::parameters(file, QString());
    FuzzExpect(fileParameters.engine == SqlEngine::Sqlite && fileParameters.filePath == server,
               "the file connection's parameters read back");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    Read(text);
    WriteAndRead(text.split(u'\n'));
    return 0;
}
