/*
 * Sets up the room key list on the standard dataset form: table ANAHTAR, ordered by ODANO,
 * read-only.
 */
#include "TFRoomKey.h"

TFRoomKey::TFRoomKey(FormContext& context, QWidget* parent) : TFStdAdo(context, parent) {
    setObjectName(QStringLiteral("FRoomKey"));
    SetCaption(QStringLiteral("Oda Anahtarları"));
    tDBG().setObjectName(QStringLiteral("tDBG"));
    tDBG().eTableName = QStringLiteral("ANAHTAR");
    tDBG().eOrder = QStringLiteral("ODANO");
    SetReadOnly(true);
}
