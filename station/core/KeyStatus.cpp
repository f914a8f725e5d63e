#include "KeyStatus.h"

KeyStatus::State KeyStatus::stateOf(KeyWriteResult::Code result, int productionNumber,
                                    std::optional<int> registerProductionNumber, const QDateTime& validUntil,
                                    const QDateTime& now) {
    if (result == KeyWriteResult::SlotWriteFailed || result == KeyWriteResult::VerifyFailed)
        return WriteFailed;
    // An expired key opens nothing, whether or not a newer one was written since.
    if (validUntil.isValid() && now >= validUntil)
        return Expired;
    if (registerProductionNumber != productionNumber)
        return Superseded;
    return Active;
}

QString KeyStatus::text(State state) {
    switch (state) {
    case Active:
        return QStringLiteral("Geçerli");
    case Superseded:
        return QStringLiteral("Yenisi yazıldı");
    case Expired:
        return QStringLiteral("Süresi doldu");
    case WriteFailed:
        return QStringLiteral("Yazılamadı");
    }
    return {};
}
