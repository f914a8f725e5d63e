#include "SqlError.h"

SqlError::SqlError(const QString& text, const QString& code)
    : std::runtime_error(text.toStdString()), text_(text), code_(code) {}

bool SqlError::looksLikeConnectionLoss(const QString& driverText) {
    return driverText.contains(QStringLiteral("Bağlantı ")) ||
           driverText.contains(QStringLiteral("connection"), Qt::CaseInsensitive) ||
           driverText.contains(QStringLiteral("server closed"), Qt::CaseInsensitive) ||
           driverText.contains(QStringLiteral("no connection to the server"), Qt::CaseInsensitive);
}

namespace {

// What failed on which server and what to do, and the driver's own text below it.
SqlError serverError(const QString& pattern, const QString& host, int port, const QString& driverText) {
    return SqlError(pattern.arg(host, QString::number(port)) + QStringLiteral("\n\n") + driverText);
}

} // namespace

SqlError SqlError::connectionRefused(const QString& host, int port, const QString& driverText) {
    return serverError(
        QStringLiteral("Bağlantı kurulamadı: %1 sunucusunun %2 portundaki veritabanına "
                       "ulaşılamadı.\nVeritabanı sunucusunun çalıştığını, sunucu adını ve port "
                       "numarasını denetleyin; sorun sürerse sistem yöneticinize haber verin."),
        host, port, driverText);
}

SqlError SqlError::connectionLost(const QString& host, int port, const QString& driverText) {
    return serverError(QStringLiteral("Bağlantı kesildi: %1 sunucusunun %2 portundaki veritabanıyla bağlantı "
                                      "koptu.\nİşlemi yeniden deneyin; sorun sürerse veritabanı sunucusunun "
                                      "çalıştığını denetleyin."),
                       host, port, driverText);
}
