/*
 * Builds the error a failed database operation reports, carrying the user-facing text, the
 * driver's code and a connection-lost flag. Each of the three factories writes a Turkish headline
 * naming host and port (and, for a login, the user). It hands that headline to serverError, which
 * appends the driver's text after a blank line and sets the flag. Errors built through the
 * constructor alone keep the flag false.
 */
#include "SqlError.h"

// The same message goes to what() as std::string and to text() as QString, so both read alike.
SqlError::SqlError(const QString& text, const QString& code)
    : std::runtime_error(text.toStdString()), text_(text), code_(code) {}

bool SqlError::isConnectionLossCode(const QString& sqlState) {
    // Only five-character codes count: class 08 by its prefix, and the three 57P codes by exact
    // match. An empty code, as on errors of our own, is never a loss.
    return sqlState.size() == 5 && (sqlState.startsWith(QStringLiteral("08")) || sqlState == u"57P01" ||
                                    sqlState == u"57P02" || sqlState == u"57P03");
}

// What failed on which server and what to do, and the driver's own text below it.
SqlError SqlError::serverError(const QString& headline, const QString& driverText) {
    SqlError error(headline + QStringLiteral("\n\n") + driverText);
    // Every factory passes through here, so every one reports isConnectionLost true, the login
    // refusal included, and each leaves code() empty.
    error.connectionLost_ = true;
    return error;
}

SqlError SqlError::connectionRefused(const QString& host, int port, const QString& driverText) {
    return serverError(
        QStringLiteral("Bağlantı kurulamadı: %1 sunucusunun %2 portundaki veritabanına "
                       "ulaşılamadı.\nVeritabanı sunucusunun çalıştığını, sunucu adını ve port "
                       "numarasını denetleyin; sorun sürerse sistem yöneticinize haber verin.")
            .arg(host, QString::number(port)),
        driverText);
}

SqlError SqlError::connectionLost(const QString& host, int port, const QString& driverText) {
    return serverError(QStringLiteral("Bağlantı kesildi: %1 sunucusunun %2 portundaki veritabanıyla bağlantı "
                                      "koptu.\nİşlemi yeniden deneyin; sorun sürerse veritabanı sunucusunun "
                                      "çalıştığını denetleyin.")
                           .arg(host, QString::number(port)),
                       driverText);
}

SqlError SqlError::loginRefused(const QString& host, int port, const QString& user,
                                const QString& driverText) {
    return serverError(
        QStringLiteral("Bağlantı kurulamadı: %1 sunucusu (port %2) \"%3\" kullanıcısının girişini "
                       "reddetti.\nKullanıcı adını ve şifresini denetleyin: biri yanlış ya da bu "
                       "kullanıcının bu veritabanına girmesine izin verilmiyor; sorun sürerse "
                       "sistem yöneticinize haber verin.")
            .arg(host, QString::number(port), user),
        driverText);
}
