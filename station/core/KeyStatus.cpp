#include "KeyStatus.h"

namespace {

// The states that the write's result decides, whatever the register and the clock say.
struct ResultState {
    KeyWriteResult::Code result;
    KeyStatus::State state;
};

constexpr ResultState ResultStates[] = {
    {KeyWriteResult::SlotWriteFailed, KeyStatus::WriteFailed},
    {KeyWriteResult::VerifyFailed, KeyStatus::VerifyFailed},
    {KeyWriteResult::UnderWay, KeyStatus::ResultUnknown},
    {KeyWriteResult::CutShort, KeyStatus::CutShort},
};

} // namespace

KeyStatus::State KeyStatus::stateOf(KeyWriteResult::Code result, int productionNumber,
                                    std::optional<int> registerProductionNumber, const QDateTime& validUntil,
                                    const QDateTime& now) {
    for (const ResultState& entry : ResultStates)
        if (entry.result == result)
            return entry.state;
    // An expired key opens nothing, whether or not a newer one was written since.
    if (validUntil.isValid() && now >= validUntil)
        return Expired;
    if (registerProductionNumber != productionNumber)
        return Superseded;
    return Active;
}

QString KeyStatus::text(State state) {
    for (const ResultState& entry : ResultStates)
        if (entry.state == state)
            return KeyWriteResult::text(entry.result);
    switch (state) {
    case Active:
        return QStringLiteral("Geçerli");
    case Superseded:
        return QStringLiteral("Yenisi yazıldı");
    case Expired:
        return QStringLiteral("Süresi doldu");
    default:
        return {};
    }
}
