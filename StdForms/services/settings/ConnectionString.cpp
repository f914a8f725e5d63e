/*
 * Builds connection texts for file and server databases and reads them back. quoted wraps values
 * that would break the item syntax; items splits a text into name/value pairs, honouring that
 * quoting; parameters turns a text into connection parameters, splitting a "host:port" source.
 */
#include "ConnectionString.h"

#include <QList>
#include <utility>

namespace {

// Quoting is needed for a ';', a leading quote, or blanks at either end. Inner quotes are doubled,
// so a"b;c becomes "a""b;c".
QString quoted(const QString& value) {
    if (!value.contains(u';') && !value.startsWith(u'"') && value.trimmed() == value)
        return value;
    return u'"' + QString(value).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

// The text always ends in ';', so forServer can append the next item directly. An empty password
// leaves out the Password item.
QString securityPart(const QString& password) {
    if (password.isEmpty())
        return QStringLiteral(";Persist Security Info=False;");
    return QStringLiteral(";Password=") + quoted(password) + QStringLiteral(";Persist Security Info=True;");
}

// The items in order; a quoted value may hold ';' and doubled quotes.
QList<std::pair<QString, QString>> items(const QString& text) {
    QList<std::pair<QString, QString>> result;
    qsizetype at = 0;
    while (at < text.size()) {
        // A trailing fragment with no '=' is ignored.
        const qsizetype equals = text.indexOf(u'=', at);
        if (equals < 0)
            break;
        const QString name = text.mid(at, equals - at).trimmed();
        QString value;
        qsizetype next = equals + 1;
        // In a quoted value, "" gives one quote and the closing quote ends the value; anything
        // between it and the next ';' is dropped. For example, Name="a;b";X=1 gives a;b.
        if (next < text.size() && text[next] == u'"') {
            for (++next; next < text.size(); ++next) {
                if (text[next] == u'"') {
                    if (next + 1 < text.size() && text[next + 1] == u'"') {
                        value += u'"';
                        ++next;
                        continue;
                    }
                    ++next;
                    break;
                }
                value += text[next];
            }
            const qsizetype end = text.indexOf(u';', next);
            at = end < 0 ? text.size() : end + 1;
        } else {
            // An unquoted value runs to the next ';' and is not trimmed, so "A= b" gives " b".
            const qsizetype end = text.indexOf(u';', next);
            value = text.mid(next, (end < 0 ? text.size() : end) - next);
            at = end < 0 ? text.size() : end + 1;
        }
        result.append({name, value});
    }
    return result;
}

} // namespace

QString ConnectionString::forFile(const QString& path) {
    return QStringLiteral("Provider=SQLite;Data Source=") + quoted(path) +
           QStringLiteral(";Persist Security Info=False");
}

QString ConnectionString::forServer(const QString& login, const QString& password, const QString& database,
                                    const QString& server) {
    return QStringLiteral("Provider=PostgreSQL;User ID=") + quoted(login) + securityPart(password) +
           QStringLiteral("Initial Catalog=") + quoted(database) + QStringLiteral(";Data Source=") +
           quoted(server);
}

QString ConnectionString::forServerLevel(const QString& login, const QString& password,
                                         const QString& server) {
    return forServer(login, password, serverLevelDatabase(), server);
}

// When a name repeats, the first item with that name wins.
QString ConnectionString::item(const QString& connectionString, const QString& name) {
    for (const auto& [itemName, value] : items(connectionString))
        if (itemName.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    return {};
}

SqlConnectionParameters ConnectionString::parameters(const QString& connectionString,
                                                     const QString& computerName) {
    const QString source = item(connectionString, QStringLiteral("Data Source"));
    if (item(connectionString, QStringLiteral("Provider"))
            .compare(QStringLiteral("SQLite"), Qt::CaseInsensitive) == 0)
        return SqlConnectionParameters::sqliteFile(source);

    const QString password = item(connectionString, QStringLiteral("Password"));
    QString host = source;
    int port = 0;
    // Only the last colon counts, and only when a number follows it. For example, "db:5433" gives
    // host db and port 5433, while "db:x" keeps "db:x" as the host with port 0.
    const qsizetype colon = source.lastIndexOf(u':');
    bool hasPort = false;
    if (colon > 0)
        port = source.mid(colon + 1).toInt(&hasPort);
    if (hasPort)
        host = source.left(colon);
    else
        port = 0;
    if (!computerName.isEmpty() && host.compare(computerName, Qt::CaseInsensitive) == 0)
        host = password.isEmpty() ? QString() : QStringLiteral("localhost");
    return SqlConnectionParameters::postgres(host, port,
                                             item(connectionString, QStringLiteral("Initial Catalog")),
                                             item(connectionString, QStringLiteral("User ID")), password);
}
