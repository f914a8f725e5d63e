/*
 * Turns encoder answers and statuses into the station's display texts.
 */
#include "EncoderTexts.h"

#include "EncoderStatus.h"

QString EncoderTexts::technologyName(int technology) {
    switch (technology) {
    case 0:
        return QStringLiteral("TIRIS");
    case 1:
    case 2:
        return QStringLiteral("LEGIC");
    default:
        return {};
    }
}

QString EncoderTexts::versionText(int technology, int major, int minor) {
    // An unknown technology gives an empty name, so versionText(7, 2, 5) is " 2.5" with a leading
    // blank.
    return technologyName(technology) + QLatin1Char(' ') + QString::number(major) + QLatin1Char('.') +
           QString::number(minor);
}

QString EncoderTexts::projectCodeText(int code) {
    return QStringLiteral("Proje kodu: ") + QString::number(code);
}

QString EncoderTexts::transponderCodeText(const QString& code) {
    return QStringLiteral("Transponder Kodu: ") + code;
}

QString EncoderTexts::errorText(int status) {
    // Negative statuses are link failures with their own texts; any other, such as 245, becomes
    // "Hata: 245".
    if (EncoderStatus::isLinkFailure(status))
        return linkFailureText(status);
    return QStringLiteral("Hata: ") + QString::number(status);
}

QString EncoderTexts::linkFailureText(int status) {
    switch (status) {
    case EncoderStatus::NoReply:
        return QStringLiteral("Bağlantı Yok: varnix cevap vermedi!");
    case EncoderStatus::BadReply:
        return QStringLiteral("Bağlantı hatası: varnixten gelen cevap hatalı!");
    case EncoderStatus::Busy:
        return QStringLiteral("Varnix meşgul: önceki işlem henüz bitmedi!");
    // A negative status other than the three known ones gets a general connection failure text.
    default:
        return QStringLiteral("Bağlantı hatası!");
    }
}

QString EncoderTexts::wrongReplyMessage(const QByteArray& received) {
    return QStringLiteral("Alınan mesaj hatalı! Alınan Mesaj : ") + bytesAsHex(received);
}

QString EncoderTexts::bytesAsHex(const QByteArray& bytes) {
    // toHex(' ') puts a blank between bytes and toUpper() capitalizes the digits: 0x06 0xAB gives
    // "06 AB".
    return QString::fromLatin1(bytes.toHex(' ').toUpper());
}
