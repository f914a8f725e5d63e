#include "SqlTexts.h"

bool IsQueryText(const QString& statement) {
    // Only a SELECT within the first three places counts: no need to search further.
    const qsizetype at = QStringView(statement).left(8).indexOf(u"SELECT");
    return at >= 0 && at <= 2;
}
