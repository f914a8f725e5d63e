#pragma once

#include <QString>
#include <QVariant>

// What became of a key write, as the key write log keeps it in its column SONUC. Rows from before
// the column existed, and a write whose end the station never saw, hold null: unknown.
class KeyWriteResult {
public:
    enum Code {
        Unknown = 0, // stored as null
        Written = 1,
        SlotWriteFailed = 2,
        WrittenAndVerified = 3, // read back and found as written
        VerifyFailed = 4,       // written, but it did not read back as written (or could not be read)
    };

    static QString columnName() { return QStringLiteral("SONUC"); }
    static QVariant columnValue(Code code);
    static Code fromColumn(const QVariant& value);
    // The text the key write log shows; empty for unknown.
    static QString text(Code code);
    // Whether the key may be on the card, so that the counts of the write stand. A key that failed
    // its read-back may still be on the card, possibly spoiled: its counts stand too.
    static bool keyMayBeOnCard(Code code);
};
