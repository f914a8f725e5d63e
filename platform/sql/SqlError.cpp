#include "SqlError.h"

SqlError::SqlError(const QString& text, const QString& code)
    : std::runtime_error(text.toStdString()), m_text(text), m_code(code) {}

bool SqlError::looksLikeConnectionLoss(const QString& driverText) {
    return driverText.contains(QStringLiteral("Bağlantı ")) ||
           driverText.contains(QStringLiteral("connection"), Qt::CaseInsensitive) ||
           driverText.contains(QStringLiteral("server closed"), Qt::CaseInsensitive) ||
           driverText.contains(QStringLiteral("no connection to the server"), Qt::CaseInsensitive);
}

SqlError SqlError::connectionLost(const QString& driverText) {
    return SqlError(QStringLiteral("Bağlantı kesildi: ") + driverText);
}
