/*
 * Turns a failed open or a refused setting of the encoder's serial port into a Turkish message the
 * user can act on. openCause sorts Qt's error into a cause, looking at the device file where Qt's
 * code alone cannot tell. openFailure then picks the message for that cause, falling back to the
 * system's own text. settingFailure builds one entry per refused setting, and settingsRefused
 * joins those entries after the device path.
 */
#include "SerialPortTexts.h"

#include <QFile>
#include <unistd.h>

SerialPortTexts::OpenCause SerialPortTexts::openCause(const QString& devicePath,
                                                      QSerialPort::SerialPortError error) {
    // A missing device file wins over any error code, so a path that has vanished reports NotFound
    // even when Qt gave PermissionError.
    if (error == QSerialPort::DeviceNotFoundError || !QFile::exists(devicePath))
        return OpenCause::NotFound;
    if (error == QSerialPort::PermissionError || error == QSerialPort::OpenError) {
        // Qt reports a missing right and a port locked by another program alike; the file tells which.
        if (::access(QFile::encodeName(devicePath).constData(), R_OK | W_OK) != 0)
            return OpenCause::NoPermission;
        return OpenCause::InUse;
    }
    return OpenCause::Other;
}

QString SerialPortTexts::openFailure(const QString& devicePath, OpenCause cause, const QString& systemText) {
    const QString head = QStringLiteral("Seri port açılamadı: %1").arg(devicePath);
    switch (cause) {
    case OpenCause::NotFound:
        return head + QStringLiteral(" aygıtı bulunamadı. Varnixin bağlı olduğu portu ve "
                                     "\"Bağlantı Ayarları\" içindeki aygıt yolunu kontrol ediniz.");
    case OpenCause::NoPermission:
        return head + QStringLiteral(" için erişim izniniz yok. Kullanıcınızı \"dialout\" grubuna ekletip "
                                     "(sudo adduser KULLANICI dialout) yeniden oturum açınız.");
    case OpenCause::InUse:
        return head + QStringLiteral(" başka bir program tarafından kullanılıyor. O programı kapatıp "
                                     "yeniden deneyiniz.");
    case OpenCause::Other:
        break;
    }
    // Other ends here with the head plus the system text in parentheses, e.g. "Seri port
    // açılamadı: /dev/ttyS0 (...)".
    return head + QStringLiteral(" (") + systemText + QLatin1Char(')');
}

QString SerialPortTexts::settingFailure(const QString& setting, const QString& value,
                                        const QString& systemText) {
    return setting + QLatin1Char(' ') + value + QStringLiteral(" (") + systemText + QLatin1Char(')');
}

QString SerialPortTexts::settingsRefused(const QString& devicePath, const QStringList& failures) {
    // The entries are joined with ", ", so two refused settings give one line that names both.
    return QStringLiteral("Seri port %1 şu ayarları kabul etmedi: %2")
        .arg(devicePath, failures.join(QStringLiteral(", ")));
}
