/*
 * Decides whether the key count setting names a column that may be put into RES updates. An empty
 * name is unusable with no reason; a name that fails the identifier pattern or that RES lacks gets
 * a reason. A database error gives its text as the reason and marks the column unsettled, so the
 * caller asks again next time.
 */
#include "KeyCountColumn.h"

#include "SqlConnection.h"
#include "SqlDialect.h"
#include "SqlError.h"

#include <QRegularExpression>

bool KeyCountColumn::isPlainColumnName(const QString& name) {
    // One leading letter or underscore, then letters, digits or underscores: "KEYCNT" passes,
    // while "2KEY" and "KEY CNT" fail.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return plain.match(name).hasMatch();
}

KeyCountColumn KeyCountColumn::resolve(SqlConnection& connection, const QString& settingValue) {
    KeyCountColumn column;
    column.name_ = settingValue;
    if (settingValue.isEmpty())
        return column;
    if (!isPlainColumnName(settingValue)) {
        column.reason_ = QStringLiteral("Anahtar sayısı alanının adı \"%1\" geçerli bir alan adı değil "
                                        "(Zidave Programinda Anahtar Sayisi Yazilacak Alanin Adi).")
                             .arg(settingValue);
        return column;
    }
    try {
        if (!connection.dialect().columnExists(connection, QStringLiteral("RES"), settingValue))
            column.reason_ = QStringLiteral("Anahtar sayısı alanı \"%1\" RES tablosunda yok "
                                            "(Zidave Programinda Anahtar Sayisi Yazilacak Alanin Adi).")
                                 .arg(settingValue);
    } catch (const SqlError& error) {
        column.reason_ = error.text();
        // Unlike a missing column, this answer is not final.
        column.settled_ = false;
    }
    return column;
}
